// The tab "&Filtrar produtos" of the product register: its option rules, its lists, and the filter run.

#include "products/screens/T_FrmProdutos.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/ui/DataSetModel.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/ui/SaidaDoCampo.h"
#include "products/ListasFiltro.h"
#include "products/ProdutosDados.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

// A list the window cannot read: the operator reads why.
void mostrarErro(const QString& mensagem)
{
    ui::mostrarErroAplicacao(mensagem);
}

// Rows of a list query of the manufacturers and suppliers; a failed read reaches the operator and gives none.
QStringList nomes(const QString& sql, const Params& p = {})
{
    QStringList out;
    try {
        const DataSet ds = produtos::conexao().select(sql, p);
        for (int i = 0; i < ds.recordCount(); ++i)
            out << ds.value(i, 0).toString();
    } catch (const DbError& e) {
        mostrarErro(db::textoAoOperador(e));
    }
    return out;
}

void recarregar(QComboBox* c, const QStringList& itens)
{
    c->clear();
    c->addItem(QStringLiteral("Todos"));
    c->addItems(itens);
    c->setCurrentIndex(0);
}

} // namespace

// Sets the rules between the filter's controls. Several handlers change other controls, which
// fires their handlers in turn; the chains end because the handlers that uncheck another box act
// only when their own is switched on.
void T_FrmProdutos::ligarFiltro()
{
    // Quantity range and negative stock exclude each other. Checking this one unchecks
    // Chknegativo, whose handler then receives false and does nothing.
    connect(Chkqtd, &QCheckBox::toggled, this, [this](bool v) {
        if (v)
            Chknegativo->setChecked(false);
    });
    connect(Chknegativo, &QCheckBox::toggled, this, [this](bool v) {
        if (v)
            Chkqtd->setChecked(false);
    });
    // Listens to clicked, not toggled, so only the operator's click counts, not a change made by
    // code. Switching the box either on or off clears the quantity range.
    connect(chkRetidos, &QCheckBox::clicked, this, [this] { Chkqtd->setChecked(false); });
    // Changing either bound switches the range on, and that in turn unchecks Chknegativo through
    // the first handler.
    for (QSpinBox* s : {Rxqtd1, RxQtd2})
        connect(s, &QSpinBox::valueChanged, this, [this] { Chkqtd->setChecked(true); });
    // Checking one of these two boxes disables the other, so they cannot be combined from the
    // screen. The other box's days field stays disabled even after unchecking, until that box
    // itself is checked.
    connect(chkRotatividade, &QCheckBox::toggled, this, [this](bool v) {
        txtDiasSemR->setEnabled(v);
        chkProdNovos->setEnabled(!v);
        txtDiasProdNov->setEnabled(false);
        if (v)
            txtDiasSemR->setFocus();
    });
    connect(chkProdNovos, &QCheckBox::toggled, this, [this](bool v) {
        txtDiasProdNov->setEnabled(v);
        chkRotatividade->setEnabled(!v);
        txtDiasSemR->setEnabled(false);
        if (v)
            txtDiasProdNov->setFocus();
    });
    connect(btMaisFiltros, &QPushButton::clicked, this, [this] {
        pnlFiltro2->setVisible(!pnlFiltro2->isVisible());
        btMaisFiltros->setText(pnlFiltro2->isVisible() ? QStringLiteral("1") : QStringLiteral("2"));
    });
    connect(btFiltrar, &QPushButton::clicked, this, &T_FrmProdutos::btFiltrarClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 2)
            preencherListasFiltro();
    });
    new ui::EntradaNoCampo(cbofilial, [this] { preencherFiliais(); });
    new ui::EntradaNoCampo(cboGrup, [this] {
        try {
            recarregar(cboGrup, produtos::gruposFiltro(produtos::conexao()));
        } catch (const DbError& e) {
            recarregar(cboGrup, {});
            mostrarErro(db::textoAoOperador(e));
        }
    });
    new ui::EntradaNoCampo(cboSubGrupos, [this] { preencherSubgrupos(); });
    for (QComboBox* c : {cboFab, cboForn, cboGrup, cboSubGrupos}) {
        // Setting the text fires this signal again, and the comparison ends the loop: "abc"
        // becomes "ABC", and the second call finds nothing to change. Without it the handler would
        // call itself endlessly.
        connect(c, &QComboBox::editTextChanged, c, [c](const QString& t) {
            if (t != t.toUpper())
                c->setEditText(t.toUpper());
        });
    }
    connect(txtdesc, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t != t.toUpper())
            txtdesc->setText(t.toUpper());
    });
}

void T_FrmProdutos::preencherFiliais()
{
    // Taken before the box is cleared, since clearing loses the selection that has to be restored
    // below.
    const QString atual = filialSelecionada();
    const Sessao sessao = sessaoAtual();
    // A failed read of the operator's branch access offers the logged-in branch alone, never them all.
    QStringList filiais;
    // Kept until the box is filled and its signals are on again, so the message opens over a
    // complete list.
    std::optional<QString> erro;
    try {
        filiais = produtos::filiaisDoOperador(produtos::conexao(), sessao.operador, sessao.filial);
    } catch (const DbError& e) {
        erro = db::textoAoOperador(e);
    }
    // Covers a failed read and an empty answer alike, so the box always has at least one entry.
    if (filiais.isEmpty())
        filiais << sessao.filial;
    {
        // Hides the clearing and refilling from whoever listens to the box; without it they would
        // react to passing selections.
        const QSignalBlocker bloqueio(cbofilial);
        cbofilial->clear();
        cbofilial->addItems(filiais);
        for (int i = 0; i < cbofilial->count(); ++i) {
            // Entries are matched by their first five characters, the branch code: an entry
            // beginning with "00002" matches a current branch of 00002.
            if (cbofilial->itemText(i).left(5) == atual) {
                cbofilial->setCurrentIndex(i);
                break;
            }
        }
    }
    if (erro)
        mostrarErro(*erro);
}

void T_FrmProdutos::preencherListasFiltro()
{
    recarregar(cboFab, nomes(QStringLiteral("select empresa from fabricantes where situacao <> 'Excluído' "
                                            "order by empresa")));
    recarregar(cboForn, nomes(QStringLiteral("select empresa from fornecedores order by empresa")));
    recarregar(cboGrup, {});
    recarregar(cboSubGrupos, {});
}

// The subgroups depend on the group text at this moment, so they are read again instead of being
// kept from an earlier group.
void T_FrmProdutos::preencherSubgrupos()
{
    try {
        recarregar(cboSubGrupos, produtos::subgruposFiltro(produtos::conexao(), cboGrup->currentText()));
    } catch (const DbError& e) {
        recarregar(cboSubGrupos, {});
        mostrarErro(db::textoAoOperador(e));
    }
}

// Only reads the controls. Options that depend on a check box are set only when it is checked:
// bounds of 1 and 10 give the range 1 to 10 with Chkqtd on, and no range at all with it off.
produtos::FiltroProdutos T_FrmProdutos::filtroDosControles() const
{
    produtos::FiltroProdutos f;
    f.filial = filialSelecionada();
    f.situacao = cboSit->currentText();
    f.fabricante = cboFab->currentText();
    f.fornecedor = cboForn->currentText();
    f.grupo = cboGrup->currentText();
    f.subgrupo = cboSubGrupos->currentText();
    f.descricao = txtdesc->text();
    if (Chkqtd->isChecked())
        f.quantidadeEntre = {{Rxqtd1->value(), RxQtd2->value()}};
    f.estoqueNegativo = Chknegativo->isChecked();
    f.retidos = chkRetidos->isChecked();
    if (chkVencimento->isChecked())
        f.vencimentoEntre = {{txtVencimento1->date(), txtVencimento2->date()}};
    if (chkComissao->isChecked())
        f.tipoComissao = cbocomissao->currentText().at(0);
    if (chkRotatividade->isChecked())
        f.semRotatividadeDias = txtDiasSemR->value();
    if (chkProdNovos->isChecked())
        f.novosDias = txtDiasProdNov->value();
    f.abaixoEstoqueMinimo = chkEstMin->isChecked();
    f.apenasMarcados = chkMarcados->isChecked();
    // The chosen order passes through colunaOrdemValida() and is not copied from the box as it
    // stands.
    f.ordem = produtos::colunaOrdemValida(cboOrdem->currentText());
    return f;
}

void T_FrmProdutos::btFiltrarClick()
{
    // Tested before any state changes, so a refused click leaves the previous filter and list in
    // place.
    if (cboSit->currentText().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione uma situação !"), u'C', {mbOk});
        cboSit->setFocus();
        return;
    }
    QElapsedTimer t;
    t.start();
    if (!mostrado_)
        filtradoAntesDeMostrar_ = true;
    // Qt stacks override cursors, so this needs exactly one restore. A DbError is caught in
    // between, which lets the function reach the restore and enable the tabs again.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    filtroActive = true;
    filtroFeito = true;
    setWindowTitle(QStringLiteral("Produtos da filial :") + cbofilial->currentText());
    PageControl1->setEnabled(false);
    lblFiltro->setText(QStringLiteral("aguarde..."));

    // Saved on the form because marcarTodosFiltrados() later marks by this same filter. It must
    // come first: the table and the three texts below are derived from it.
    filtroAtual = filtroDosControles();
    glb_tabelaProdutos = produtos::tabelaDoFiltro(filtroAtual);
    // These texts repeat filter options: 30 days for new products gives "30" in nov, and an option
    // that is off gives an empty string.
    mar = filtroAtual.apenasMarcados ? QStringLiteral("X") : QString();
    nov = filtroAtual.novosDias ? QString::number(*filtroAtual.novosDias) : QString();
    rot = filtroAtual.semRotatividadeDias ? QString::number(*filtroAtual.semRotatividadeDias) : QString();
    try {
        produtos::abrirLista(produtos::montarListagem(filtroAtual), glb_tabelaProdutos, filtroAtual.filial);
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
    }
    // The clean-up runs whatever happened.
    mostrarLista();
    // Counted after mostrarLista(), from the model, so the number matches the rows on display.
    lblFiltro->setText(QString::number(modelo->rowCount()) + QStringLiteral(" ítens."));
    QApplication::restoreOverrideCursor();
    PageControl1->setEnabled(true);
    Label51->setText(QStringLiteral("pesquisado em: ") + QString::number(t.elapsed()) +
                     QStringLiteral(" milisegundos "));
}
