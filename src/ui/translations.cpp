/*
 * Installs Qt's Chinese translation for the standard dialogs. It reports false when the file
 * cannot be loaded or installed.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ternivo::ui {

bool install_chinese_qt_texts(QCoreApplication& app) {
    // The application object owns the translator; a translator that fails to load is deleted at
    // once rather than kept.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace ternivo::ui
