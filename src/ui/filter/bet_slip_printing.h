#pragma once

#include <QString>

class QPrinter;

namespace ternivo {
class bet_slip;
}

namespace ternivo::ui {

/// Prints a bet slip: the heading (game, draw), the tickets with their bets and cost, the total,
/// then the list's numbers in columns, on as many pages as it takes.
void print_bet_slip(QPrinter& printer, const bet_slip& slip, const QString& heading);

} // namespace ternivo::ui
