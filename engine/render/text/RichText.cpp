#include "engine/render/text/RichText.h"

#include "engine/render/text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {

namespace {

enum class TagKind
{
    Bold,
    Italic,
    Size,
    Color
};

// The colour names a colour tag knows, with the values rich text gives them (which are not always those of
// the Color constants: "green" is #008000 here).
struct TagColor
{
    std::string_view Name;
    std::uint32_t Rgb;
};

constexpr TagColor kTagColors[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

std::optional<Color> TagColorOf(std::string_view value)
{
    if (value.starts_with('#')) {
        return Color::TryParse(value);
    }
    for (const TagColor& named : kTagColors) {
        if (std::ranges::equal(named.Name, value, [](char a, char b) {
                return a == std::tolower(static_cast<unsigned char>(b));
            })) {
            return Color::FromRgba8(static_cast<std::uint8_t>(named.Rgb >> 16),
                                    static_cast<std::uint8_t>(named.Rgb >> 8),
                                    static_cast<std::uint8_t>(named.Rgb));
        }
    }
    return std::nullopt;
}

struct Token
{
    std::string_view Source;
    bool IsTag = false;
    bool Closing = false;
    // Set when the tag found its partner; unmatched tags read as text.
    bool Matched = false;
    TagKind Kind = TagKind::Bold;
    float Size = 0.0f;
    Color Tint;
};

std::optional<float> ParseSize(std::string_view value)
{
    float size = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(size) ||
        size <= 0.0f) {
        return std::nullopt;
    }
    return size;
}

// The tag written between '<' and '>' (`body` excludes both), or nothing when it is not one.
std::optional<Token> ParseTag(std::string_view body)
{
    Token token;
    token.IsTag = true;
    token.Closing = body.starts_with('/');
    if (token.Closing) {
        body.remove_prefix(1);
        if (body == "b" || body == "i" || body == "size" || body == "color") {
            token.Kind = body == "b"      ? TagKind::Bold
                         : body == "i"    ? TagKind::Italic
                         : body == "size" ? TagKind::Size
                                          : TagKind::Color;
            return token;
        }
        return std::nullopt;
    }
    if (body == "b" || body == "i") {
        token.Kind = body == "b" ? TagKind::Bold : TagKind::Italic;
        return token;
    }
    if (body.starts_with("size=")) {
        const auto size = ParseSize(body.substr(5));
        if (!size) {
            return std::nullopt;
        }
        token.Kind = TagKind::Size;
        token.Size = *size;
        return token;
    }
    if (body.starts_with("color=")) {
        const auto tint = TagColorOf(body.substr(6));
        if (!tint) {
            return std::nullopt;
        }
        token.Kind = TagKind::Color;
        token.Tint = *tint;
        return token;
    }
    return std::nullopt;
}

void AddText(std::vector<Token>& tokens, std::string_view text)
{
    if (!text.empty()) {
        Token token;
        token.Source = text;
        tokens.push_back(token);
    }
}

void Tokenize(std::string_view text, std::vector<Token>& tokens)
{
    std::size_t textStart = 0;
    std::size_t at = text.find('<');
    while (at != std::string_view::npos) {
        const std::size_t close = text.find('>', at + 1);
        if (close == std::string_view::npos) {
            break;
        }
        if (auto tag = ParseTag(text.substr(at + 1, close - at - 1))) {
            AddText(tokens, text.substr(textStart, at - textStart));
            tag->Source = text.substr(at, close - at + 1);
            tokens.push_back(*tag);
            textStart = close + 1;
            at = text.find('<', textStart);
        } else {
            at = text.find('<', at + 1);
        }
    }
    AddText(tokens, text.substr(textStart));
}

// Pairs each closing tag with the nearest open tag of its kind; open tags passed over stay unmatched.
void MatchTags(std::vector<Token>& tokens)
{
    // Kept from call to call, as the tokens are: texts are parsed every time they change.
    static thread_local std::vector<std::size_t> open;
    open.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (!token.IsTag) {
            continue;
        }
        if (!token.Closing) {
            open.push_back(i);
            continue;
        }
        for (std::size_t depth = open.size(); depth-- > 0;) {
            if (tokens[open[depth]].Kind == token.Kind) {
                tokens[open[depth]].Matched = true;
                token.Matched = true;
                open.resize(depth);
                break;
            }
        }
    }
}

RichRun Opened(const RichRun& outer, const Token& tag)
{
    RichRun run = outer;
    switch (tag.Kind) {
    case TagKind::Bold:
        run.Bold = true;
        break;
    case TagKind::Italic:
        run.Italic = true;
        break;
    case TagKind::Size:
        run.Size = tag.Size;
        break;
    case TagKind::Color:
        run.Tint = tag.Tint;
        break;
    }
    return run;
}

void AppendRun(std::vector<RichRun>& out, const RichRun& style, std::string_view text)
{
    // Text that follows on in the source with the same look joins the run before it.
    if (!out.empty()) {
        RichRun& last = out.back();
        if (last.Text.data() + last.Text.size() == text.data() && last.Bold == style.Bold &&
            last.Italic == style.Italic && last.Size == style.Size && last.Tint == style.Tint) {
            last.Text = std::string_view(last.Text.data(), last.Text.size() + text.size());
            return;
        }
    }
    RichRun run = style;
    run.Text = text;
    out.push_back(run);
}

} // namespace

void ParseRichText(std::string_view text, std::vector<RichRun>& out)
{
    out.clear();
    static thread_local std::vector<Token> tokens;
    tokens.clear();
    Tokenize(text, tokens);
    MatchTags(tokens);

    static thread_local std::vector<RichRun> styles;
    styles.assign(1, RichRun{});
    for (const Token& token : tokens) {
        if (!token.IsTag || !token.Matched) {
            AppendRun(out, styles.back(), token.Source);
        } else if (token.Closing) {
            styles.pop_back();
        } else {
            styles.push_back(Opened(styles.back(), token));
        }
    }
}

std::string StripRichText(std::string_view text)
{
    std::vector<RichRun> runs;
    ParseRichText(text, runs);
    std::string plain;
    plain.reserve(text.size());
    for (const RichRun& run : runs) {
        plain.append(run.Text);
    }
    return plain;
}

} // namespace engine
