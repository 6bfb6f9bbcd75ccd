/*
 * Builds a filter row and returns its parts, leaving the screen to add the row to its layout and
 * to connect the button and the options.
 */
#include "config/screens/Filtragem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace config {

Filtragem criarFiltragem(QWidget* dono, const QStringList& opcoes)
{
    Filtragem f;
    f.grupo = new QGroupBox(QStringLiteral("Filtragem de dados"), dono);
    f.valor = new QLineEdit(dono);
    f.valor->setObjectName(QStringLiteral("txtValor"));
    auto* lf = new QHBoxLayout(f.grupo);
    for (const QString& texto : opcoes) {
        auto* r = new QRadioButton(texto, f.grupo);
        r->setFocusPolicy(Qt::ClickFocus);
        lf->addWidget(r);
        QLineEdit* valor = f.valor;
        // Listens to clicked, which setChecked does not emit, so checking the first option below
        // leaves the focus alone.
        QObject::connect(r, &QRadioButton::clicked, valor, [valor] { valor->setFocus(); });
        f.opcoes.push_back(r);
    }
    if (!f.opcoes.empty())
        f.opcoes.front()->setChecked(true);
    f.botao = new QPushButton(QStringLiteral("&Filtrar"), dono);
    // Created without a parent: it takes one when the screen adds it.
    f.linha = new QHBoxLayout;
    f.linha->addWidget(f.grupo);
    f.linha->addWidget(f.valor, 1);
    f.linha->addWidget(f.botao);
    return f;
}

} // namespace config
