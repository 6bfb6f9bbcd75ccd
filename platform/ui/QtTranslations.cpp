/*
 * Loads Qt's Brazilian Portuguese texts into the running application and remembers the translator,
 * so that repeated calls stop early.
 */
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QtGlobal>

namespace ui {

QString qtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool installQtTranslations()
{
    // One translator per application object, owned by it.
    static QPointer<QTranslator> installed;
    // The QPointer turns null when the application object deletes its translator, so a later
    // application object gets its own.
    if (installed)
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                          qtTranslationsFolder())) {
        qWarning("Tradução do Qt (qtbase_pt_BR.qm) não encontrada em %s; as janelas do Qt ficam em inglês.",
                 qPrintable(qtTranslationsFolder()));
        // Without this, each failed call would leave one more unused translator parented to the
        // application until it ends.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

} // namespace ui
