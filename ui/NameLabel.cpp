/*
 * Keeps a name on one line, with a smallest size taken from the label's current one: 20 gives 13.
 */
#include "ui/NameLabel.hpp"

#include "engine/text/Label.hpp"

namespace name_label {

void fitName(engine::Label* label) {
    label->setMinimumFontSize(label->getFontSize() * kSmallestShare);
    label->setOverflow(engine::Overflow::OneLine);
    label->setTextDirection(engine::TextDirection::FirstStrong);
}

} // namespace name_label
