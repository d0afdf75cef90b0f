// The page's elements written as HTML text and handed to the page in one
// call: building them one property at a time would cross from WebAssembly
// into the page a thousand times before the window could show.
#pragma once

#include <string>
#include <string_view>

class Markup {
public:
    // <tag ...: the attributes that follow belong to it.
    Markup &open(std::string_view tag);
    Markup &attribute(std::string_view name, std::string_view value);
    // A flag such as hidden, given or not.
    Markup &flag(std::string_view name, bool given);
    Markup &text(std::string_view text);
    // Markup of the program's own, written as it stands.
    Markup &raw(std::string_view html);
    Markup &close(std::string_view tag);

    const std::string &html();

private:
    void endStartTag();

    std::string m_html;
    bool m_inStartTag = false;
};
