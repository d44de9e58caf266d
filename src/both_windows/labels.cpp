// SPDX-License-Identifier: GPL-3.0-or-later
#include "both_windows/labels.h"

#include "design/controls.h"
#include "design/design_layout.h"
#include "platform/fonts.h"
#include "design/palette.h"

#include <QLabel>

namespace both_windows {

// The label is a child of `parent`, which deletes it, so callers must not; font and twips geometry
// both go through `design` rather than being set on the widget directly.
QLabel* makeLabel(DesignLayout& design, QWidget* parent, const char* name, QStringView caption, double points,
                  QRect twips, ColourValue back, ColourValue fore)
{
    auto* label = new Inert<QLabel>(caption.toString(), parent);
    label->setObjectName(QString::fromLatin1(name));
    design.setFont(label, fonts::designed(points));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this, a mouse event the label ignores would travel on to the parent widget.
    label->setAttribute(Qt::WA_NoMousePropagation);
    setLabelColours(label, back, fore);
    design.place(label, twips.left(), twips.top(), twips.width(), twips.height());
    return label;
}

} // namespace both_windows
