/*
 * Lays a bet slip out on printer pages through page_writer. page_writer works in points: it scales
 * the painter by the printer's resolution over 72 and tracks the top of the next free line. Every
 * line must go through next_line before write, because next_line sets the baseline that write uses
 * and starts a new page when the line would run past the bottom. print_bet_slip writes, in order,
 * the heading, the ticket table between two rules, the total, and then the numbers in as many
 * columns as the width allows.
 */
#include "bet_slip_printing.h"

#include "ui/text.h"

#include "core/number_functions.h"
#include "filter/bet_slip.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace ternivo::ui {

namespace {

/// Writes lines down the pages, in points, starting a page when the next line does not fit.
class page_writer {
  public:
    explicit page_writer(QPrinter& printer) : m_printer(printer), m_painter(&printer) {
        // For example, a 600 dpi printer gives a scale of about 8.33, so a viewport 4800 device
        // pixels wide becomes 576 points.
        const qreal scale = printer.resolution() / 72.0;
        m_painter.scale(scale, scale);
        m_width = m_painter.viewport().width() / scale;
        m_height = m_painter.viewport().height() / scale;
    }

    qreal width() const { return m_width; }

    void use_font(int points, bool bold = false) {
        QFont font;
        // The painter is scaled to points, so a pixel size of `points` draws the text that many
        // points tall.
        font.setPixelSize(points);
        font.setBold(bold);
        m_painter.setFont(font);
    }
    qreal text_width(const QString& text) const { return m_painter.fontMetrics().horizontalAdvance(text); }

    /// Makes room for a line of the current font, on a new page when this one is full.
    void next_line(qreal spacing = 1.4) {
        const qreal line = m_painter.fontMetrics().height() * spacing;
        // Testing m_y > 0 keeps the first line of a page on that page even when it is taller than
        // the page, so an oversized line cannot open page after page.
        if (m_y > 0 && m_y + line > m_height) {
            m_printer.newPage();
            m_y = 0;
        }
        // The baseline sits one ascent below the line's top.
        m_baseline = m_y + m_painter.fontMetrics().ascent();
        m_y += line;
    }
    void write(qreal x, const QString& text) { m_painter.drawText(QPointF(x, m_baseline), text); }
    /// Writes text ending at `right`.
    void write_right(qreal right, const QString& text) { write(right - text_width(text), text); }
    void rule() {
        next_line(0.6);
        // The rule is a short line of 0.6 spacing, drawn 3 points above that line's bottom across
        // the full width.
        m_painter.drawLine(QPointF(0, m_y - 3), QPointF(m_width, m_y - 3));
    }

  private:
    QPrinter& m_printer;
    QPainter m_painter;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_y = 0;
    qreal m_baseline = 0;
};

} // namespace

void print_bet_slip(QPrinter& printer, const bet_slip& slip, const QString& heading) {
    page_writer page(printer);
    page.use_font(16, true);
    page.next_line();
    page.write(0, heading);

    // The tickets: kind, digits or sum, bets, cost.
    const qreal text_at = 80;
    // The bets column is right-aligned to end at 80 % of the width, and the cost column ends at
    // the right edge.
    const qreal bets_end = page.width() * 0.8;
    const qreal cost_end = page.width();
    page.use_font(10, true);
    page.next_line(1.8);
    page.write(0, qstr(ticket_grid_headers[0]));
    page.write(text_at, qstr(ticket_grid_headers[1]));
    page.write_right(bets_end, qstr(ticket_grid_headers[2]));
    page.write_right(cost_end, qstr(ticket_grid_headers[3]));
    page.rule();
    page.use_font(10);
    for (const auto& row : slip.ticket_rows()) {
        page.next_line();
        page.write(0, qstr(row[0]));
        page.write(text_at, qstr(row[1]));
        page.write_right(bets_end, qstr(row[2]));
        page.write_right(cost_end, qstr(row[3]));
    }
    page.rule();
    page.use_font(11, true);
    page.next_line();
    page.write(0, qstr(slip.total_text()));

    // The list, row by row in as many columns as the width takes.
    page.use_font(10, true);
    page.next_line(2.2);
    page.write(0, QStringLiteral("号码（%1注）").arg(slip.numbers().size()));
    page.use_font(10);
    // For example, a width of 500 points with "000" at 18 points gives a pitch of 32.4 and
    // floor(15.4), that is 15 columns. A pitch wider than the page still gives one column.
    const qreal pitch = page.text_width(QStringLiteral("000")) * 1.8;
    const auto columns = static_cast<std::size_t>(std::max(1.0, std::floor(page.width() / pitch)));
    const std::vector<int>& numbers = slip.numbers();
    for (std::size_t k = 0; k < numbers.size(); ++k) {
        // A new line starts at k = 0, columns, 2 × columns and so on.
        if (k % columns == 0) page.next_line(1.3);
        page.write(static_cast<qreal>(k % columns) * pitch, qstr(pad3(numbers[k])));
    }
}

} // namespace ternivo::ui
