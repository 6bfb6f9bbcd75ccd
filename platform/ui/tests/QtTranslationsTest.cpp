/*
 * Installs Qt's translations, then builds a save dialog and a colour dialog and looks for
 * Portuguese captions among their labels and buttons. Neither dialog is shown.
 */
#include "platform/ui/QtTranslations.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Searches the whole widget tree below w, hidden widgets included; a button's "&" shortcut mark
// stays in its text, so expected strings must carry it.
QStringList textos(QWidget& w)
{
    QStringList out;
    for (auto* l : w.findChildren<QLabel*>())
        out << l->text();
    for (auto* b : w.findChildren<QPushButton*>())
        out << b->text();
    return out;
}

} // namespace

TEST(QtTranslations, QtsOwnDialogsSpeakPortuguese)
{
    ASSERT_TRUE(ui::installQtTranslations()) << ui::qtTranslationsFolder().toStdString();
    EXPECT_TRUE(ui::installQtTranslations()); // a second call changes nothing

    QFileDialog arquivo(nullptr, QStringLiteral("Salvar"));
    // Only Qt's own dialog is built from child widgets that textos can find; a native one would
    // leave it nothing to read.
    arquivo.setOption(QFileDialog::DontUseNativeDialog);
    arquivo.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList a = textos(arquivo);
    EXPECT_TRUE(a.contains(QStringLiteral("Procurar em:"))) << a.join(u'|').toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("&Nome do arquivo:"))) << a.join(u'|').toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("&Salvar"))) << a.join(u'|').toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("Cancelar"))) << a.join(u'|').toStdString();

    QColorDialog cor;
    cor.setOption(QColorDialog::DontUseNativeDialog);
    const QStringList c = textos(cor);
    EXPECT_TRUE(c.contains(QStringLiteral("Ve&rmelho:"))) << c.join(u'|').toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("Cores &básicas"))) << c.join(u'|').toStdString();
}
