// The entry form's fields: what entering and leaving each one does, and the form's keys.
#include "core/DataModules.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/Entrada.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/MenuCompras.h"
#include "purchasing/screens/T_FrmEntrada.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tela_entrada_campos {

// Answers focus and key events on the entry form. eventFilter sends a gained focus to entrarCampo,
// which refills lists or totals, and a lost one to sairCampo, which checks, looks up and completes
// values; a false result brings the cursor back. A supplier found by CNPJ or name is kept in
// compras::ClientDataSetFor(), which the state check reads later. verificando_ keeps focus moves
// made by these handlers from starting further checks.
bool comecaItem(const QComboBox* c, const QString& codigo, int tamanho)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).left(tamanho) == codigo)
            return true;
    return false;
}

} // namespace tela_entrada_campos
using namespace tela_entrada_campos;

// The list is read again whenever the field is entered. sairCampo checks the typed CFOP against
// these items and words its message differently when the list is empty.
void T_FrmEntrada::encherCfops()
{
    ui::comErroMostrado([&] { ui::encherLista(txtCfopEnt, itens_entrada::cfopsEntrada(_dm4().ConnecDm4)); });
}

// Fields not named here need no preparation. The supplier names are read on entry, so one
// registered meanwhile appears in the list.
void T_FrmEntrada::entrarCampo(QWidget* campo)
{
    if (campo == TxtNumero)
        TxtNumeroEnter();
    else if (campo == txtfornecedor)
        ui::comErroMostrado([&] {
            const DataSet d =
                _dm().ConnecDm.select(QStringLiteral("select empresa from fornecedores order by empresa"));
            QStringList l;
            for (int i = 0; i < d.recordCount(); ++i)
                l << d.field(i, QStringLiteral("empresa")).asString();
            ui::encherLista(txtfornecedor, l);
        });
    else if (campo == txtCfopEnt)
        encherCfops();
    else if (campo == txtVlrTotalNota)
        CalcularTotalNota();
}

// False when the focus must come back to the field.
bool T_FrmEntrada::sairCampo(QWidget* campo)
{
    // Qt records the new focus widget before it delivers the focus-out, so this is where the
    // cursor is going. It is null when no widget of the application takes the focus.
    QWidget* proximo = QApplication::focusWidget();
    if (campo == cboFilial) {
        // Only the five leading characters count: with an item starting "00001", any text starting
        // "00001" passes, whatever follows it.
        if (!comecaItem(cboFilial, cboFilial->currentText().left(5), 5)) {
            aviso(QStringLiteral("Filial não localizada !"), u'C');
            return false;
        }
        setWindowTitle(QStringLiteral("Entrada de produtos Filial: ") + cboFilial->currentText());
    } else if (campo == txtCNPJ) {
        const QString cnpj = SomenteDigitos(txtCNPJ->text());
        // An empty CNPJ is allowed, since the supplier can also be chosen by name, and going back
        // to the entry number must not be held up by a lookup.
        if (proximo == TxtNumero || cnpj.isEmpty())
            return true;
        DataSet d;
        // A failed query lets the cursor leave: the error has been shown, and holding the field
        // would trap the operator while the database is down.
        if (!ui::comErroMostrado([&] {
                d = _dm().ConnecDm.select(QStringLiteral("select * from fornecedores  where cgc = :cgc"),
                                          {{QStringLiteral("cgc"), cnpj}});
            }))
            return true;
        if (d.isEmpty()) {
            // Said once per CNPJ typed: declined, the cursor may leave (the supplier chosen by its name).
            if (cnpj == cnpjOferecido_)
                return true;
            aviso(QStringLiteral("Nenhum fornecedor encontrado com este cnpj !"), u'I');
            // The offer records the CNPJ in cnpjOferecido_. After a refusal the text is selected
            // for retyping, and leaving again with the same number passes through the test above.
            if (!oferecerCadastroFornecedor(cnpj)) {
                txtCNPJ->selectAll();
                return false;
            }
            return true;
        }
        // The row is stored as well as applied because the state check below and contextoItens
        // read it afterwards.
        compras::ClientDataSetFor() = d;
        aplicarFornecedor(d);
        // verificando_ is still set during this jump, so the focus events it causes run no other
        // field's handler.
        txtserie->setFocus();
    } else if (campo == txtfornecedor) {
        if (proximo == btFechar)
            return true;
        DataSet d;
        if (!ui::comErroMostrado([&] {
                d = _dm().ConnecDm.select(QStringLiteral("select * from fornecedores where empresa=:empresa"),
                                          {{QStringLiteral("empresa"), txtfornecedor->currentText().trimmed()}});
            }))
            return true;
        if (d.isEmpty()) {
            aviso(QStringLiteral("Fornecedor não está cadastrado !"), u'C');
            return false;
        }
        compras::ClientDataSetFor() = d;
        aplicarFornecedor(d);
        // Copies the CNPJ of the supplier found by name, so that both fields describe the same
        // row.
        txtCNPJ->setText(d.field(0, QStringLiteral("cgc")).asString());
    } else if (campo == TxtEstado) {
        const QString uf = TxtEstado->currentText();
        // findText compares the whole item by default, so a part of an item's text is refused.
        if (TxtEstado->findText(uf) < 0) {
            aviso(QStringLiteral("Estado não existe !"), u'C');
            return false;
        }
        const DataSet& f = compras::ClientDataSetFor();
        // Without a current supplier row the state stays empty and the comparison is skipped.
        const QString ufFornecedor = f.isEmpty() || f.eof() ? QString() : f.field(QStringLiteral("estado")).asString();
        if (!ufFornecedor.isEmpty() && uf.left(2) != ufFornecedor) {
            aviso(QStringLiteral("Estado não pode ser diferente do cadastro do fornecedor ! Estado do Fornecedor: ") +
                      ufFornecedor,
                  u'C');
            // The cursor goes to the supplier, and the method still returns true: false would make
            // eventFilter pull the focus back to the state.
            txtfornecedor->setFocus();
        }
    } else if (campo == txtChafeNFe) {
        if (!txtChafeNFe->text().isEmpty()) {
            QString fornecedor;
            // A duplicate key only warns and does not hold the cursor. If the query fails,
            // fornecedor stays empty and no warning follows the error.
            ui::comErroMostrado([&] { fornecedor = entrada::chaveLancada(_dm4().ConnecDm4, txtChafeNFe->text()); });
            if (!fornecedor.isEmpty())
                aviso(QStringLiteral("Já existe uma nota lançada com essa chave de acesso! Por favor verifique."),
                      u'I');
        }
    } else if (campo == txtCfopEnt) {
        const QString c = txtCfopEnt->currentText().left(5);
        // Blank text is refused separately because a blank item in the list would otherwise match
        // it.
        if (!comecaItem(txtCfopEnt, c, 5) || c.trimmed().isEmpty()) {
            aviso(entrada::textoCfopNaoEncontrado(txtCfopEnt->count() == 0), u'I');
            return false;
        }
    } else if (campo == txtTransf) {
        // toLongLong gives 0 for empty or non-numeric text, so both mean that there is no
        // transfer.
        const qint64 n = txtTransf->text().toLongLong();
        if (n == 0)
            return true;
        DataSet d;
        if (!ui::comErroMostrado([&] {
                d = _dm5().ConnecDm5.select(QStringLiteral("select * from movtransf  where numero=:n"),
                                            {{QStringLiteral("n"), n}});
            }))
            return true;
        if (d.isEmpty()) {
            aviso(QStringLiteral("Transferência não foi encontrada !"), u'I');
            // The number is reset because the closing passes this field to the price mode and to
            // the posting. The cursor may leave, as 0 is a valid value.
            txtTransf->setText(QStringLiteral("0"));
        } else if (d.field(0, QStringLiteral("Filialdestino")).asString() != cboFilial->currentText().left(5)) {
            aviso(QStringLiteral("Transferência não foi para esta filial !") + cboFilial->currentText(), u'I');
            txtTransf->setText(QStringLiteral("0"));
        }
    } else if (campo == txtbaseicms) {
        // Text that cannot be read as a value becomes 0.00; a readable one is rewritten with two
        // decimals, so 1234.5 becomes 1234.50.
        const std::optional<Currency> base = ui::valorDigitado(txtbaseicms->text());
        txtbaseicms->setText(base ? base->format(u"##0.00") : QStringLiteral("0.00"));
    } else if (campo == txtvlricms || campo == txtvlripi || campo == txtbaseicmssub || campo == txtvlrfrete) {
        // static_cast checks nothing at run time, so a field added to this condition must be a
        // QLineEdit. Only blanks are filled; other text stays as typed.
        auto* e = static_cast<QLineEdit*>(campo);
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0.00"));
    } else if (campo == txtvlricmssub) {
        if (txtvlricmssub->text().trimmed().isEmpty())
            txtvlricmssub->setText(QStringLiteral("0.00"));
        // This is a notice only; the value is kept and the focus moves on.
        if (ui::valorDoCampo(txtvlricmssub) > Currency())
            aviso(
                QStringLiteral("Só será acrescido no custo calculado o item com CST igual a 010 - Tributada e com cob. "
                               "de ICMS por ST"),
                u'I');
    } else if (campo == lblpercdesp || campo == lblPercSeguro) {
        // Both percentages share this branch: alvo is the amount that belongs to the percentage
        // being left.
        QLineEdit* alvo = campo == lblpercdesp ? txtvlrdespesas : txtVlrSeguro;
        const Currency pct = ui::valorDoCampo(static_cast<QLineEdit*>(campo));
        const Currency produtos = ui::valorDoCampo(txtTotalProdutos);
        // A positive percentage replaces the amount. It is zeroed first, so without a products
        // total it stays 0.00; with 200.00 in products, 5 gives 10.00. A zero percentage leaves a
        // typed amount alone.
        if (pct > Currency())
            alvo->setText(QStringLiteral("0.00"));
        if (produtos > Currency() && pct > Currency())
            alvo->setText(produtos.percent(pct).format(u"##0.00"));
    } else if (campo == txtvlrdespesas || campo == txtVlrSeguro) {
        if (txtvlrdespesas->text().trimmed().isEmpty())
            txtvlrdespesas->setText(QStringLiteral("0.00"));
        // A positive amount clears its percentage. Otherwise leaving the products total, which
        // recomputes from positive percentages, would overwrite the amount.
        if (ui::valorDoCampo(txtvlrdespesas) > Currency())
            lblpercdesp->setText(QStringLiteral("0"));
        if (ui::valorDoCampo(txtVlrSeguro) > Currency())
            lblPercSeguro->setText(QStringLiteral("0"));
    } else if (campo == txtTotalProdutos) {
        // A new products total changes the amounts that come from percentages; those with a zero
        // percentage keep their value.
        const Currency produtos = ui::valorDoCampo(txtTotalProdutos);
        if (ui::valorDoCampo(lblpercdesp) > Currency())
            txtvlrdespesas->setText(produtos.percent(ui::valorDoCampo(lblpercdesp)).format(u"##0.00"));
        if (ui::valorDoCampo(lblPercSeguro) > Currency())
            txtVlrSeguro->setText(produtos.percent(ui::valorDoCampo(lblPercSeguro)).format(u"##0.00"));
    } else if (campo == txtVlrTotalNota) {
        // A discount explains a total below the products, so the warning appears only when the
        // discount is zero.
        if (ui::valorDoCampo(txtVlrTotalNota) < ui::valorDoCampo(txtTotalProdutos) &&
            ui::valorDoCampo(txtDesconto) == Currency())
            aviso(QStringLiteral("Total da NF menor que o total dos produtos"), u'I');
    } else if (campo == txtCNPJProcura) {
        const QString cnpj = SomenteDigitos(txtCNPJProcura->text());
        if (proximo == btCancelaProcura || cnpj.isEmpty())
            return true;
        DataSet d;
        // Here a failed query counts as not found: d stays empty, and the cursor returns to the
        // field after the message. Cancelling the search or clearing the field gets out.
        ui::comErroMostrado([&] {
            d = _dm().ConnecDm.select(QStringLiteral("select * from fornecedores  where cgc = :cgc"),
                                      {{QStringLiteral("cgc"), cnpj}});
        });
        if (d.isEmpty()) {
            aviso(QStringLiteral("Nenhum fornecedor encontrado com este cnpj !"), u'I');
            return false;
        }
        // The name is filled in from the CNPJ, and the search goes straight on to the invoice
        // number.
        cboFornProcura->setEditText(d.field(0, QStringLiteral("empresa")).asString());
        txtNFProcura->setFocus();
    } else if (campo == cboFornProcura) {
        if (proximo == btCancelaProcura || cboFornProcura->currentText().trimmed().isEmpty())
            return true;
        bool existe = false;
        // existe stays false when the query fails, so the name is refused in that case too.
        ui::comErroMostrado([&] {
            existe = !_dm()
                          .ConnecDm
                          .select(QStringLiteral("select codigo from fornecedores where empresa=:e"),
                                  {{QStringLiteral("e"), cboFornProcura->currentText().trimmed()}})
                          .isEmpty();
        });
        if (!existe) {
            aviso(QStringLiteral("Fornecedor não está cadastrado !"), u'C');
            return false;
        }
    }
    return true;
}

// Returns true only when the supplier can be read back after the register closes; sairCampo keeps
// the cursor on the CNPJ otherwise.
bool T_FrmEntrada::oferecerCadastroFornecedor(const QString& cnpj)
{
    // Recorded before the question, so that either answer counts as the one offer for this CNPJ.
    cnpjOferecido_ = cnpj;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja cadastrar um novo fornecedor ?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return false;
    // The register, a new supplier starting with this CNPJ.
    compras::abrirFornecedores(this, 0, cnpj);
    // The register returns nothing here, so the table tells whether a supplier was saved. Closing
    // it without saving finds no row and gives false.
    DataSet d;
    if (!ui::comErroMostrado([&] {
            d = _dm().ConnecDm.select(QStringLiteral("select * from fornecedores  where cgc = :cgc"),
                                      {{QStringLiteral("cgc"), cnpj}});
        }) ||
        d.isEmpty())
        return false;
    compras::ClientDataSetFor() = d;
    aplicarFornecedor(d);
    txtCNPJ->setText(d.field(0, QStringLiteral("cgc")).asString());
    txtserie->setFocus();
    return true;
}

bool T_FrmEntrada::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // The flag stops recursion: message boxes and setFocus calls inside a handler produce focus
    // events of their own. It is reset by hand, so a handler must not let an exception escape.
    if (w && !verificando_ && isVisible() && ui::Form::focoEntreCampos(event)) {
        if (event->type() == QEvent::FocusIn) {
            verificando_ = true;
            entrarCampo(w);
            verificando_ = false;
        } else if (event->type() == QEvent::FocusOut && !btCancelar->hasFocus() && !btFechar->hasFocus()) {
            // Leaving the window ("&Sair") runs no field's check.
            verificando_ = true;
            // The focus is returned while the flag is still set, so coming back does not run
            // entrarCampo for the same field.
            if (!sairCampo(w))
                w->setFocus();
            verificando_ = false;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Caught here before the focused field can use the key; keyPressEvent answers the same
        // shortcut when it reaches the form. The comparison asks for Alt with no other modifier.
        if (k->key() == Qt::Key_B && k->modifiers() == Qt::AltModifier) {
            mostrarBasesPorCst();
            return true;
        }
        // Chosen from their lists: only Enter passes.
        if ((watched == cboModeloNF || watched == cboSituacaoNF || watched == txtoperacao) && !enter &&
            !k->text().isEmpty())
            return true;
        // The freight type: every key acts as Enter.
        if (watched == cbotipofrete && !enter && !k->text().isEmpty()) {
            // Only keys that carry text get here, so arrows and function keys still work in the
            // list. The typed character is consumed and does not change the choice.
            focusNextChild();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void T_FrmEntrada::keyPressEvent(QKeyEvent* e)
{
    // F2 follows the state of its button and of Panel5; when either is disabled the key goes on to
    // the base form.
    if (e->key() == Qt::Key_F2 && btnDicionario->isEnabled() && Panel5->isEnabled()) {
        btnDicionarioClick();
        return;
    }
    if (e->key() == Qt::Key_B && e->modifiers() == Qt::AltModifier) {
        mostrarBasesPorCst();
        return;
    }
    ui::Form::keyPressEvent(e);
}
