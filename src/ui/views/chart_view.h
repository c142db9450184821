#pragma once

#include "views/chart_frame.h"

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

class QAction;
class QPrinter;

namespace ternivo::ui {

struct ui_services;

/// One chart image of the analysis views: draws itself through its painter whenever it is resized
/// or asked to, follows the mouse with the crosshair, and offers in its context menu "保存图片"
/// (PNG), "复制图片", "打印" and, given a data source, "复制数据" (tab-separated text).
class chart_view final : public QWidget {
    Q_OBJECT
  public:
    using painter = std::function<void(views::canvas&)>;
    using data_source = std::function<std::string()>;

    explicit chart_view(ui_services& services, QWidget* parent = nullptr);

    /// How the chart draws its picture; it is called with a canvas the size of the widget.
    void set_painter(painter draw);
    /// What "复制数据" copies; without one the menu does not offer it.
    void set_data_source(data_source source);

    /// Draws the picture again and forgets the crosshair it wiped out.
    void redraw();
    /// The picture as shown, crosshair included.
    const QImage& image() const { return m_image; }
    /// The picture without the crosshair in the chart's logical size: what is saved and copied.
    QImage picture() const;
    /// The same with every pixel of a scaled screen (the image as drawn, device pixel ratio kept).
    QImage sharp_picture() const;

    /// 保存图片 to a chosen file: ".png" is appended unless the name has it; written whole or not at all.
    /// `sharp` saves every pixel of a scaled screen ("保存高清图片").
    void save_picture_as(const std::filesystem::path& chosen, bool sharp = false) const;
    /// 保存图片 (or 保存高清图片) with the save dialog, starting in the data root.
    void save_picture(bool sharp = false);
    void copy_picture() const;
    void copy_data() const;
    /// 打印: the print preview of the chart; print_to draws it on a printer's page at the printer's
    /// resolution.
    void print();
    void print_to(QPrinter& printer) const;

    QAction* save_action() const { return m_save; }
    QAction* copy_action() const { return m_copy; }
    QAction* copy_data_action() const { return m_copy_data; }
    QAction* save_sharp_action() const { return m_save_sharp; }
    QAction* print_action() const { return m_print; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    ui_services& m_services;
    painter m_draw;
    data_source m_data;
    QImage m_image;
    views::crosshair_position m_crosshair;
    QAction* m_save;
    QAction* m_copy;
    QAction* m_copy_data;
    QAction* m_save_sharp;
    QAction* m_print;
};

} // namespace ternivo::ui
