/*
 * Shows one fuelling in a small frame and reports its id when the operator selects it. The
 * constructor builds the labels, whose texts the owner fills in, and id() reads the number back
 * from its label, so that label must hold the bare number.
 */
#include "fuel/screens/T_frmAbastecimento.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

T_frmAbastecimento::T_frmAbastecimento(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("T_frmAbastecimento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(150, 267);
    auto* v = new QVBoxLayout(this);
    // pontos is added to the default font size and also decides the weight: above 0 the label is
    // bold. An empty title adds no heading above the value.
    auto rotulo = [this, v](const char* nome, const QString& titulo, int pontos) {
        if (!titulo.isEmpty())
            v->addWidget(new QLabel(titulo, this));
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        QFont f = l->font();
        f.setPointSize(f.pointSize() + pontos);
        f.setBold(pontos > 0);
        l->setFont(f);
        l->setWordWrap(true);
        v->addWidget(l);
        return l;
    };
    lblCaption = rotulo("lblCaption", QString(), 1);
    TotalAbastecido = rotulo("TotalAbastecido", QStringLiteral("Total R$"), 4);
    Volume = rotulo("Volume", QStringLiteral("Litros"), 2);
    Volume->setText(QStringLiteral("0.00"));
    Hora = rotulo("Hora", QStringLiteral("Hora"), 0);
    IDAbastecimento = rotulo("IDAbastecimento", QStringLiteral("Abastecimento"), 0);
    IDAbastecimento->setText(QStringLiteral("0"));
    v->addStretch();
    btnSelecionar = new QPushButton(QStringLiteral("Selecionar"), this);
    btnSelecionar->setObjectName(QStringLiteral("btnSelecionar"));
    v->addWidget(btnSelecionar);
    // The callback runs first because closing releases the pop-up, and the callback must not
    // delete it itself. Without a callback the button just closes.
    connect(btnSelecionar, &QPushButton::clicked, this, [this] {
        if (aoSelecionar)
            aoSelecionar(id());
        close();
    });
}

int T_frmAbastecimento::id() const
{
    // toInt gives 0 for text that is not a number, the same value as the initial "0".
    return IDAbastecimento->text().toInt();
}
