// HTML text with its special characters escaped.
#include "markup.h"

namespace {

// UTF-8 letters pass through whole, since their bytes never equal these four ASCII characters;
// escaping the double quote lets attribute values share this function.
void appendEscaped(std::string &out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
}

} // namespace

// The '>' waits until content, another tag or html() follows, so attributes can still be added
// after open().
void Markup::endStartTag()
{
    if (m_inStartTag)
        m_html += '>';
    m_inStartTag = false;
}

Markup &Markup::open(std::string_view tag)
{
    endStartTag();
    m_html += '<';
    m_html += tag;
    m_inStartTag = true;
    return *this;
}

// Valid only while the tag from open() is unfinished: before text(), raw(), close() or html().
Markup &Markup::attribute(std::string_view name, std::string_view value)
{
    m_html += ' ';
    m_html += name;
    m_html += "=\"";
    appendEscaped(m_html, value);
    m_html += '"';
    return *this;
}

Markup &Markup::flag(std::string_view name, bool given)
{
    if (given) {
        m_html += ' ';
        m_html += name;
    }
    return *this;
}

Markup &Markup::text(std::string_view text)
{
    endStartTag();
    appendEscaped(m_html, text);
    return *this;
}

Markup &Markup::close(std::string_view tag)
{
    endStartTag();
    m_html += "</";
    m_html += tag;
    m_html += '>';
    return *this;
}

// Not const, because it may first finish a start tag; the returned reference sees later additions.
const std::string &Markup::html()
{
    endStartTag();
    return m_html;
}

// Skips escaping, so the caller must pass well-formed markup.
Markup &Markup::raw(std::string_view html)
{
    endStartTag();
    m_html += html;
    return *this;
}
