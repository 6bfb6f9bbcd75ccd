// The customer record's "Deseja cadastrar outro cliente ?" "Sim": the next customer starts from the
// boxes as a new form opens them, so nothing personal of the last one (birth date, telephones, CPF,
// amounts) passes to him; only the city and state of the address stay, and the form says so.
#include "customers/screens/T_FrmCadClientes.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

// The boxes whose contents are the record's: line edits (not the edit inside a combo box), combo
// boxes and memos.
template <class F>
void paraCadaCaixa(QWidget& form, F&& f)
{
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()))
            f(w);
        else if (qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w))
            f(w);
    }
}

QString textoDe(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

void devolver(QWidget* w, const QString& texto)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(texto);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else {
        static_cast<QPlainTextEdit*>(w)->setPlainText(texto);
    }
}

} // namespace

void T_FrmCadClientes::guardarIniciais()
{
    iniciais_.clear();
    paraCadaCaixa(*this, [this](QWidget* w) { iniciais_.emplace_back(w, textoDe(w)); });
}

void T_FrmCadClientes::limparParaOutro()
{
    const std::vector<std::pair<QWidget*, QString>> mantidos = {{txtCidade, QStringLiteral("Cidade")},
                                                                {TxtEstado, QStringLiteral("UF")}};
    QStringList ditos;
    for (const auto& inicial : iniciais_) {
        const bool mantido = std::any_of(mantidos.begin(), mantidos.end(),
                                         [&inicial](const auto& m) { return m.first == inicial.first; });
        if (!mantido)
            devolver(inicial.first, inicial.second);
    }
    for (const auto& [w, rotulo] : mantidos)
        if (!textoDe(w).trimmed().isEmpty())
            ditos << rotulo + QStringLiteral(" \"") + textoDe(w).trimmed() + QLatin1Char('"');
    imgFoto->clear();
    caminhoImg.clear();
    PageControl1->setCurrentIndex(0);
    lblProcesso->clear();
    lblMantidos->setText(ditos.isEmpty() ? QString()
                                         : QStringLiteral("Mantidos do cliente anterior (confira antes de confirmar): ") +
                                               ditos.join(QStringLiteral(", ")) + QLatin1Char('.'));
    lblMantidos->setVisible(!ditos.isEmpty());
    TxtNome->setFocus();
}
