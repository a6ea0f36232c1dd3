/*
 * Turns the names written in help pages into caption text and puts that text into the page as
 * HTML. fillIn hands what stands between each pair of braces to a lookup made by frenchCaptions or
 * fileCaptions. Both lookups take the name apart with split, so a malformed name fails alike in
 * either language. A caption found goes through asHelpText; a name without one is collected in
 * Result::unknown.
 */
#include "HelpCaptions.h"

#include "forms/Forms.h"
#include "lang/ProfileValue.h"
#include "lang/RunTimeTexts.h"
#include "text/Lines.h"

#include <charconv>
#include <limits>

namespace helpcaptions {

namespace {

constexpr std::string_view kToolTip = ".ToolTipText";

// The views point into the string given to split, so a Name must not outlive it.
struct Name {
    std::string_view form;
    std::string_view control; // with its "(index)", as the language files write it
    std::string_view plain;   // without it
    // -1 stands for a name without an index; frenchCaptions compares it with the control's own
    // index.
    int index = -1;
    bool toolTip = false;
    std::vector<std::string_view> figures; // of a composed text
};

std::optional<Name> split(std::string_view name)
{
    // The figures come off before the dot is looked for, so they may hold dots themselves. "a|N"
    // gives "a" and "N"; a trailing bar gives one empty figure.
    std::vector<std::string_view> figures;
    if (const std::size_t bar = name.find('|'); bar != std::string_view::npos) {
        for (std::string_view rest = name.substr(bar + 1);;) {
            const std::size_t next = rest.find('|');
            figures.push_back(rest.substr(0, next));
            if (next == std::string_view::npos)
                break;
            rest = rest.substr(next + 1);
        }
        name = name.substr(0, bar);
    }
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return std::nullopt;
    Name n{name.substr(0, dot), name.substr(dot + 1), name.substr(dot + 1)};
    n.figures = std::move(figures);
    // A text's key is taken whole, with no tool tip suffix or index looked for in it.
    if (n.form == lang::kTextsSection)
        return n;
    if (!n.figures.empty())
        return std::nullopt;
    if (n.control.ends_with(kToolTip)) {
        n.toolTip = true;
        n.control.remove_suffix(kToolTip.size());
        n.plain = n.control;
    }
    if (const std::size_t open = n.control.find('('); open != std::string_view::npos) {
        if (n.control.back() != ')')
            return std::nullopt;
        // For "PelmarCB1(2)" open is 9 and the size 12, so one character is taken, "2". The
        // bracket check above keeps this length from falling below zero.
        const std::string_view digits = n.control.substr(open + 1, n.control.size() - open - 2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n.index);
        // from_chars stops at the first character it cannot use: "2a" is refused by the end check,
        // "()" by the error.
        if (error != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        n.plain = n.control.substr(0, open);
    }
    return n;
}

} // namespace

Captions frenchCaptions()
{
    return [](std::string_view name) -> std::optional<std::string> {
        const std::optional<Name> n = split(name);
        if (!n)
            return std::nullopt;
        if (n->form == lang::kTextsSection) {
            for (const lang::TextEntry& entry : lang::textTable())
                if (entry.key == n->control)
                    return lang::formatText(entry.french, n->figures);
            return std::nullopt;
        }
        for (const forms::Form* form : forms::allForms()) {
            if (form->name != n->form)
                continue;
            for (const forms::Control& control : form->controls) {
                const char* text = n->toolTip ? control.toolTip : control.caption;
                if (control.name == n->plain && control.index == n->index && text && *text)
                    return std::string(text);
            }
        }
        return std::nullopt;
    };
}

Captions fileCaptions(const lang::ProfileDocument& languageFile)
{
    // The document is held by reference and must outlive the returned function.
    return [&languageFile](std::string_view name) -> std::optional<std::string> {
        const std::optional<Name> n = split(name);
        if (!n)
            return std::nullopt;
        const bool composed = n->form == lang::kTextsSection;
        // The control keeps its index here: "advance.PelmarCB1(2)" is looked up in section advance
        // as "PelmarCB1(2).Caption".
        const std::string key = std::string(n->control) + (composed ? "" : n->toolTip ? ".ToolTipText" : ".Caption");
        if (!languageFile.value(n->form, key))
            return std::nullopt;
        const std::string text =
            lang::readProfileString(languageFile, n->form, key, {}, std::numeric_limits<std::size_t>::max());
        return composed ? lang::formatText(text, n->figures) : text;
    };
}

std::string asHelpText(std::string_view caption)
{
    std::string out;
    const std::string_view trimmed = text::trim(caption);
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        char c = trimmed[i];
        if (c == '&') {
            // A marker at the very end is dropped too. Of a pair, the first is skipped and the
            // second escaped.
            if (i + 1 == trimmed.size() || trimmed[i + 1] != '&')
                continue;
            ++i;
        }
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

Result fillIn(std::string_view page, const Captions& captions)
{
    Result result;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = page.find("{{", at);
        const std::size_t close = open == std::string_view::npos ? open : page.find("}}", open + 2);
        // An opening without a close is copied unchanged with the rest of the page.
        if (close == std::string_view::npos) {
            result.page += page.substr(at);
            return result;
        }
        result.page += page.substr(at, open - at);
        const std::string_view name = page.substr(open + 2, close - open - 2);
        if (const std::optional<std::string> caption = captions(name))
            result.page += asHelpText(*caption);
        else
            result.unknown.emplace_back(name);
        // The search goes on in the page, not in the text just added, so braces inside a caption
        // are not expanded.
        at = close + 2;
    }
}

} // namespace helpcaptions
