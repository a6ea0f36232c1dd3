#pragma once

// The control list of a described window (forms/Form.h), for the translation walk: the
// description's names, indexes and texts, with the texts an import sets kept beside it (the
// description itself never changes). A front-end that builds its window from the
// description walks it through this list.

#include "forms/Form.h"
#include "lang/ControlList.h"

#include <optional>
#include <string>
#include <vector>

namespace forms {

class FormControlList final : public lang::ControlList {
public:
    explicit FormControlList(const Form& form);

    std::string formName() const override;
    std::string formCaption() const override;
    void setFormCaption(const std::string& text) override;

    std::size_t count() const override;
    std::string name(std::size_t control) const override;
    std::optional<int> index(std::size_t control) const override;
    std::optional<std::string> caption(std::size_t control) const override;
    void setCaption(std::size_t control, const std::string& text) override;
    std::optional<std::string> toolTip(std::size_t control) const override;
    void setToolTip(std::size_t control, const std::string& text) override;

private:
    const Form& m_form;
    std::string m_caption;
    std::vector<std::optional<std::string>> m_captions;
    std::vector<std::optional<std::string>> m_toolTips;
};

} // namespace forms
