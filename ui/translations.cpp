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

// The catalogue of the first of the locale's languages that has one, or none.
QTranslator *use(const QLocale &locale, const QString &name, const QString &folder)
{
    QTranslator *catalogue = translator(name);
    QCoreApplication::removeTranslator(catalogue);
    if (!catalogue->load(locale, name, QStringLiteral("_"), folder))
        return nullptr;
    QCoreApplication::installTranslator(catalogue);
    return catalogue;
}
} // namespace

void UseLanguage(const QLocale &locale)
{
    // The locale's languages are tried in the user's order: an English one before German finds the
    // (empty) English catalogue and stops there.
    const QTranslator *program = use(locale, QStringLiteral("zelto"), QStringLiteral(":/i18n"));
    // Qt's texts in the language the program speaks, so that a box never mixes two languages.
    const QLocale spoken = program ? QLocale(program->language()) : QLocale(QLocale::English);
    use(spoken, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
