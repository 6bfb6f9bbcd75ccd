/*
 * Builds the labelled amount boxes and turns Currency values into the text they show.
 */
#include "cash/screens/CamposValores.h"

#include <QGridLayout>

namespace cash::campos {

QLineEdit* caixaValor(QWidget* pai, QGridLayout* g, int linha, const QString& legenda)
{
    // The box and its label are children of pai, which deletes them; callers just keep the
    // pointer.
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    g->addWidget(new QLabel(legenda, pai), linha, 0);
    g->addWidget(e, linha, 1);
    return e;
}

QString dinheiro(Currency v)
{
    return v.format(u"#,##0.00");
}

} // namespace cash::campos
