#pragma once
// Fills a combo box's list again (a box whose list is rebuilt when it is entered) and keeps the text the
// operator typed or chose; its signals are held meanwhile, so the refill changes nothing the form reacts to.
//
//   ui::encherLista(txtCfopEnt, itens_entrada::cfopsEntrada(cx()));

#include <QComboBox>
#include <QStringList>

namespace ui {

inline void encherLista(QComboBox* c, const QStringList& itens)
{
    const QString texto = c->currentText();
    c->blockSignals(true);
    c->clear();
    c->addItems(itens);
    c->setEditText(texto);
    c->blockSignals(false);
}

} // namespace ui
