/*
 * Paints a fixed 400 × 295 splash: a blue-to-teal gradient, three shaded balls with digits, a
 * title and two caption lines. The window never takes focus or activation. show_now centres it on
 * the whole screen and puts it on the screen before the blocking work that follows.
 */
#include "splash_window.h"

#include "ui/widgets.h"

#include <QLinearGradient>
#include <QPainter>

namespace ternivo::ui {

splash_window::splash_window(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName("Tf_runpic");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(400, 295);
}

void splash_window::show_now() {
    centre_on_screen(this, screen_part::whole);
    show_before_blocking_work(this);
}

void splash_window::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // x stays 0 at both ends, so the gradient runs straight down from the top edge to the bottom
    // edge.
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(8, 120, 140));
    p.fillRect(rect(), sky);

    // Three lottery balls with the digits of a draw.
    const QColor balls[] = {QColor(220, 50, 47), QColor(240, 170, 30), QColor(40, 160, 80)};
    const char* digits[] = {"3", "8", "6"};
    QFont digit_font = font();
    digit_font.setPixelSize(44);
    digit_font.setBold(true);
    p.setFont(digit_font);
    for (int k = 0; k < 3; ++k) {
        // Each ball is 76 pixels across, and the balls step 95 pixels apart from x = 70. The third
        // ball spans 260 to 336, which leaves 70 pixels on the left and 64 on the right.
        const QRect ball(70 + k * 95, 50, 76, 76);
        // The highlight's centre sits 14 pixels up and to the left of the ball's centre, with
        // radius 52, so the lighter colour fades to the base colour toward the lower right.
        QRadialGradient shine(ball.center() - QPoint(14, 14), 52);
        shine.setColorAt(0, balls[k].lighter(160));
        shine.setColorAt(1, balls[k]);
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawEllipse(ball);
        p.setPen(Qt::white);
        p.drawText(ball, Qt::AlignCenter, QString::fromLatin1(digits[k]));
    }

    QFont title_font = font();
    title_font.setPixelSize(40);
    title_font.setBold(true);
    p.setFont(title_font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 150, width(), 50), Qt::AlignCenter, QStringLiteral("Ternivo"));

    QFont line_font = font();
    line_font.setPixelSize(17);
    p.setFont(line_font);
    p.setPen(QColor(210, 235, 245));
    p.drawText(QRect(0, 205, width(), 30), Qt::AlignCenter, QStringLiteral("福彩3D · 排列三  分析与缩水"));
    p.drawText(QRect(0, 250, width(), 30), Qt::AlignCenter, QStringLiteral("正在启动……"));
}

} // namespace ternivo::ui
