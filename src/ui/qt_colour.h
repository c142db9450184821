#pragma once

#include "core/colour.h"

#include <QColor>

namespace ternivo::ui {

/// The colour as Qt paints it.
inline QColor qcolour(colour c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace ternivo::ui
