/*
 * Shows a text file in a read-only view that the constructor builds and fills through FormShow.
 * The close button uses deleteLater, so the click handler finishes before the widget and its
 * children are destroyed.
 */
#include "session/T_frmHistorico.h"

#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

T_frmHistorico::T_frmHistorico(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("T_frmHistorico"));
    auto* root = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout();
    auto* titulo = new QLabel(QStringLiteral("Histórico de atualizações"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    BitBtn1 = new QPushButton(QStringLiteral("&Fechar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    topo->addWidget(titulo);
    topo->addStretch();
    topo->addWidget(BitBtn1);
    root->addLayout(topo);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    root->addWidget(RichEdit1, 1);
    // The tab holds this screen alone: deleting it closes the tab.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { deleteLater(); });
    FormShow();
}

void T_frmHistorico::FormShow()
{
    // Clearing before the read means that a failed load shows an empty view and not the text of an
    // earlier one.
    RichEdit1->clear();
    bool ok = false;
    const QStringList linhas =
        textfiles::readLines(paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\historico_tolvnet.txt")), &ok);
    // The lines arrive without their breaks and are joined again; setPlainText keeps characters
    // such as "<" from being taken as markup.
    if (ok)
        RichEdit1->setPlainText(linhas.join(QLatin1Char('\n')));
}
