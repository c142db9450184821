#pragma once

class QCoreApplication;

namespace ternivo::ui {

/// Loads Qt's own Chinese texts, so standard buttons and file dialogs read 是/否, 确定, 取消, 文件名 …
/// like the rest of the program. Returns false when the translation is not installed.
bool install_chinese_qt_texts(QCoreApplication& app);

} // namespace ternivo::ui
