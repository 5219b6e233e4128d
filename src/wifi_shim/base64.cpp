// base64 through OpenSSL's block encoder.
#include "base64.h"

#include <openssl/evp.h>

#include <string>

// Turns raw bytes or the text of a String into base64 text, with both overloads ending in one
// encoder call.
String base64::encode(const uint8_t* data, size_t length) {
    // Each started group of 3 bytes takes 4 characters, and the encoder adds a NUL: 5 bytes need 4
    // * 2 + 1 = 9.
    std::string encoded(4 * ((length + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), data, static_cast<int>(length));
    encoded.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return String(encoded.c_str());
}

String base64::encode(const String& text) {
    return encode(reinterpret_cast<const uint8_t*>(text.c_str()), text.length());
}
