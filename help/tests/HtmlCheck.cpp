/*
 * Parses a help page in one pass and reports its problems along with its links, resources, ids,
 * title and language. run alternates between the text up to the next '<' and the tag that starts
 * there, moving m_pos forward; a tag goes on to open or close, which keep the stack of open
 * elements. Facts gathered on the way are judged in finish, once the page has been read. The rules
 * are stricter than HTML itself: a p must be closed and attribute values quoted. A problem doesn't
 * end the parse, so one page can report several.
 */
#include "HtmlCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace helpcheck {

namespace {

// These take no closing tag and are kept off the stack of open elements.
constexpr std::array kVoidElements{"area", "base", "br", "col", "embed", "hr", "img", "input",
                                   "link", "meta", "source", "track", "wbr"};
// Other names that HTML knows, such as eacute, count as bad.
constexpr std::array kNamedEntities{"amp", "lt", "gt", "quot", "apos", "nbsp"};

bool isVoid(const std::string& name)
{
    return std::find(kVoidElements.begin(), kVoidElements.end(), name) != kVoidElements.end();
}

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool isNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':' || c == '_';
}

// A colon anywhere counts as a scheme, so http: and mailto: targets are outside, as is one that
// begins with two slashes. other.html#b is inside.
bool isOutside(const std::string& target)
{
    const std::string t = lower(target);
    return t.find(':') != std::string::npos || t.rfind("//", 0) == 0;
}

// Good for one run, which uses up m_pos and fills m_report. It holds only a view of the text,
// which must outlive the parser.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    HtmlReport run()
    {
        if (!isValidUtf8(m_text))
            problem("not valid UTF-8");
        // 15 is the length of this doctype. When it is missing the parse starts at 0, so the rest
        // of the page is still checked.
        if (lower(m_text.substr(0, 15)) != "<!doctype html>")
            problem("does not begin with <!DOCTYPE html>");
        else
            m_pos = 15;
        // tag moves at least past the '<', so the loop ends on any input.
        while (m_pos < m_text.size()) {
            const std::size_t lt = m_text.find('<', m_pos);
            text(m_text.substr(m_pos, lt == std::string_view::npos ? std::string_view::npos : lt - m_pos));
            if (lt == std::string_view::npos)
                break;
            m_pos = lt;
            tag();
        }
        // Only what is still on the stack at the end comes here. With a p left open inside body,
        // the closing body tag has already reported the p and removed it.
        for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
            problem("<" + *it + "> is never closed");
        finish();
        return m_report;
    }

private:
    void problem(const std::string& what) { m_report.problems.push_back(what); }

    void entities(std::string_view text)
    {
        for (std::size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
            const std::size_t semi = text.find(';', amp);
            // A '&' with no ';' after it leaves body empty, which matches no name.
            const std::string_view body = semi == std::string_view::npos ? std::string_view{} : text.substr(amp + 1, semi - amp - 1);
            bool known = std::find(kNamedEntities.begin(), kNamedEntities.end(), body) != kNamedEntities.end();
            // #233 and #xE9 pass; # and #x fail because no digit follows.
            if (body.size() > 1 && body[0] == '#') {
                const bool hex = body[1] == 'x' || body[1] == 'X';
                const std::string_view digits = body.substr(hex ? 2 : 1);
                known = !digits.empty() && std::all_of(digits.begin(), digits.end(), [hex](char c) {
                    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : std::isdigit(static_cast<unsigned char>(c)) != 0;
                });
            }
            if (!known)
                problem("bad entity near \"" + std::string(text.substr(amp, 12)) + "\"");
        }
    }

    void text(std::string_view text)
    {
        entities(text);
        // The title is the raw text, with entities left undecoded. It is added up in pieces, since
        // a comment inside the title splits the text.
        if (!m_open.empty() && m_open.back() == "title")
            m_report.title += std::string(text);
    }

    void tag()
    {
        if (m_text.substr(m_pos, 4) == "<!--") {
            const std::size_t end = m_text.find("-->", m_pos + 4);
            if (end == std::string_view::npos) {
                problem("comment is never closed");
                m_pos = m_text.size();
            } else {
                m_pos = end + 3;
            }
            return;
        }
        ++m_pos;
        const bool closing = m_pos < m_text.size() && m_text[m_pos] == '/';
        if (closing)
            ++m_pos;
        const std::size_t nameStart = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        const std::string name = lower(m_text.substr(nameStart, m_pos - nameStart));
        // m_pos now stands just after the '<' or the slash, and what follows is read as text.
        if (name.empty()) {
            problem("'<' that starts no tag");
            return;
        }
        std::map<std::string, std::string> attributes;
        bool selfClosing = false;
        while (true) {
            while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            if (m_pos >= m_text.size()) {
                problem("<" + name + " is cut off");
                return;
            }
            if (m_text[m_pos] == '>') {
                ++m_pos;
                break;
            }
            if (m_text.substr(m_pos, 2) == "/>") {
                selfClosing = true;
                m_pos += 2;
                break;
            }
            // After a bad attribute the element isn't opened, so its closing tag is reported as
            // well: a link with an unquoted href gives two problems.
            if (!attribute(name, attributes))
                return;
        }
        if (closing)
            close(name, attributes.empty());
        else
            open(name, attributes, selfClosing);
    }

    bool attribute(const std::string& element, std::map<std::string, std::string>& attributes)
    {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        const std::string name = lower(m_text.substr(start, m_pos - start));
        if (name.empty()) {
            problem("unexpected character in <" + element + ">");
            // find gives npos when no '>' follows, and min turns that into the end of the text.
            // The '>' itself is left to be read as text.
            m_pos = std::min(m_text.size(), m_text.find('>', m_pos));
            return false;
        }
        std::string value;
        if (m_pos < m_text.size() && m_text[m_pos] == '=') {
            ++m_pos;
            const char quote = m_pos < m_text.size() ? m_text[m_pos] : '\0';
            // A value without an opening quote and one whose quote never closes both end as npos
            // and share the message. A '>' between the quotes is part of the value.
            const std::size_t end = quote == '"' || quote == '\'' ? m_text.find(quote, m_pos + 1) : std::string_view::npos;
            if (end == std::string_view::npos) {
                problem("attribute " + name + " of <" + element + "> is not quoted");
                m_pos = std::min(m_text.size(), m_text.find('>', m_pos));
                return false;
            }
            value = std::string(m_text.substr(m_pos + 1, end - m_pos - 1));
            entities(value);
            m_pos = end + 1;
        }
        // emplace keeps the first value of a repeated attribute. An attribute without '=' has an
        // empty value.
        if (!attributes.emplace(name, value).second)
            problem("attribute " + name + " twice in <" + element + ">");
        return true;
    }

    void open(const std::string& name, const std::map<std::string, std::string>& attributes, bool selfClosing)
    {
        if (name == "script")
            problem("<script> in a help page");
        for (const auto& [attribute, value] : attributes) {
            if (attribute.rfind("on", 0) == 0)
                problem("event handler " + attribute + " in <" + name + ">");
            if (attribute == "id" && !m_report.ids.insert(value).second)
                problem("id " + value + " twice");
            if (attribute == "src")
                m_report.resources.push_back(value);
        }
        const auto get = [&attributes](const char* key) {
            const auto it = attributes.find(key);
            return it == attributes.end() ? std::string() : it->second;
        };
        if (name == "a" && attributes.count("href"))
            m_report.links.push_back(get("href"));
        if (name == "link") {
            m_report.resources.push_back(get("href"));
            if (get("rel") == "stylesheet")
                ++m_stylesheets;
        }
        // Lowered so that finish accepts UTF-8 in either case; the last charset given counts.
        if (name == "meta" && attributes.count("charset"))
            m_charset = lower(get("charset"));
        if (name == "html")
            m_report.language = get("lang");
        // Void and self-closed elements are recorded too, although they don't go on the stack.
        m_seen.insert(name);
        if (!isVoid(name) && !selfClosing)
            m_open.push_back(name);
    }

    void close(const std::string& name, bool bare)
    {
        if (!bare)
            problem("attributes in </" + name + ">");
        if (isVoid(name)) {
            problem("</" + name + "> closes a void element");
            return;
        }
        // For a b inside a p, closed in the wrong order, the closing p reports the b and drops
        // both; the closing b then meets body, is reported and removes nothing.
        if (m_open.empty() || m_open.back() != name) {
            problem("</" + name + "> closes " + (m_open.empty() ? std::string("nothing") : "<" + m_open.back() + ">"));
            const auto it = std::find(m_open.rbegin(), m_open.rend(), name);
            // next(it).base() is the forward position of the element that it points to, so that
            // element goes together with everything opened after it.
            if (it != m_open.rend())
                m_open.erase(std::next(it).base(), m_open.end());
            return;
        }
        m_open.pop_back();
    }

    void finish()
    {
        for (const char* required : {"html", "head", "title", "body"})
            if (!m_seen.count(required))
                problem(std::string("no <") + required + ">");
        if (m_charset != "utf-8")
            problem("no <meta charset=\"utf-8\">");
        if (m_report.title.empty())
            problem("empty title");
        if (m_report.language.empty())
            problem("no lang on <html>");
        // Counts link elements whose rel is exactly stylesheet; none and two both fail.
        if (m_stylesheets != 1)
            problem("not exactly one stylesheet");
        for (const std::string& target : m_report.resources)
            if (isOutside(target))
                problem("resource from outside the help: " + target);
        for (const std::string& target : m_report.links)
            if (isOutside(target))
                problem("link leaves the help: " + target);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::vector<std::string> m_open;
    std::set<std::string> m_seen;
    std::string m_charset;
    int m_stylesheets = 0;
    HtmlReport m_report;
};

} // namespace

HtmlReport checkHtml(std::string_view text)
{
    return Parser(text).run();
}

// Decodes each sequence and then checks the number, since the continuation bytes alone don't show
// one that is too large or written too long.
bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms of ASCII, and F5 upwards would lie above
        // 10FFFF, so they fail as lead bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Must come before the loop, which reads up to length - 1 bytes past i.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Refuses overlong forms, surrogates and numbers past the end of Unicode: E0 80 AF gives
        // 2F, below 800; ED A0 80 gives D800; F4 90 80 80 gives 110000.
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace helpcheck
