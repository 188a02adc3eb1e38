#pragma once
// A rounded pill behind a label that may take one line or two: the pill keeps its width and grows
// downwards to hold the lines the label's text took, so a long name (or its translation) wraps
// inside the pill instead of running out of it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace zorvik {

class LabelPill : public Component {
public:
    Ref<Text> label;
    // Canvas units above and below the lines, and the height of a pill of one short line.
    float padding = 18;
    float minHeight = 62;

    // Sizes the pill to the label's lines of now.
    void Fit();

protected:
    void LateUpdate() override { Fit(); }
};

}  // namespace zorvik
