#include "engine/net/HttpClient.h"

namespace engine {

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

std::string Encode(std::string_view text, std::string_view space)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += space;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

} // namespace

std::string FormEncode(std::string_view text)
{
    return Encode(text, "+");
}

std::string UrlEncode(std::string_view text)
{
    return Encode(text, "%20");
}

std::string FormBody(const std::vector<HttpFormField>& fields)
{
    std::string body;
    for (const HttpFormField& field : fields) {
        if (!body.empty()) {
            body += '&';
        }
        body += FormEncode(field.name);
        body += '=';
        body += FormEncode(field.value);
    }
    return body;
}

} // namespace engine
