#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace ternivo::ui {

/// The "确定" and "取消" buttons of a dialog in a right-aligned row; they close it with OK and Cancel.
/// 确定 is the default button (Enter), and Escape cancels.
struct ok_cancel_buttons {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};

ok_cancel_buttons make_ok_cancel_buttons(QDialog* dialog, const char* ok_name = "b_ok",
                                         const char* cancel_name = "b_cancel");

} // namespace ternivo::ui
