// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// One translator of each kind, owned by the application.
QTranslator *translator(const QString &name)
{
    QCoreApplication *app = QCoreApplication::instance();
    auto *found = app->findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly);
    if (!found) {
        found = new QTranslator(app);
        found->setObjectName(name);
    }
    return found;
}

void use(const QLocale &locale, const QString &name, const QString &folder)
{
    QTranslator *catalog = translator(name);
    QCoreApplication::removeTranslator(catalog);
    // The locale's languages in the user's order: an English one first finds the (empty) English
    // catalogue and stops there, rather than taking the next language of the list.
    if (catalog->load(locale, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(catalog);
}
} // namespace

void UseLanguage(const QLocale &locale)
{
    use(locale, QStringLiteral("zelto"), QStringLiteral(":/i18n"));
    use(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
