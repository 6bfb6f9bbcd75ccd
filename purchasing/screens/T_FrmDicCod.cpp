/*
 * Maintains the dictionary that pairs a supplier's product codes with the shop's own, through two
 * forms. T_FrmDicCod picks a supplier by name or CNPJ, loads its rows with btAbrirClick and then
 * adds, deletes and searches them; T_frmCadDicCodigo registers a single pair for a supplier given
 * by its caller. In both, an event filter checks a field when focus leaves it and puts the focus
 * back if the check fails. In T_FrmDicCod, aberto_ and dic_ hold the opened supplier and its rows,
 * and a grid row number is also an index into dic_, so recarregar refreshes the two together.
 */
#include "purchasing/screens/T_FrmDicCod.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/SqlHeads.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "purchasing/Dicionario.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/MenuCompras.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tela_dicionario {

Connection& cx()
{
    return _dm4().ConnecDm4;
}

// The parent owns the new field, but adding it to a layout is left to the caller, unlike botao,
// which does both.
QLineEdit* edit(QWidget* pai, const char* nome, int max)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(max);
    ui::campoMaiusculo(e);
    return e;
}

QPushButton* botao(const QString& t, QWidget* pai, QLayout* l)
{
    auto* b = new QPushButton(t, pai);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter in a field would
    // then click one of them.
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

// The product of the branch's table with that code; empty when none.
DataSet produtoDaFilial(const QString& filial, const QString& codigo)
{
    // The table name depends on the branch and cannot be a bound parameter, so it is joined into
    // the text while the values are bound. Only the first five characters of the branch count:
    // "00001 CENTRO" is used as "00001" for both the table and the filter.
    return cx().select(SelectProdutos() + tabelaProdutosDaFilial(filial.left(5)) +
                           QStringLiteral(" where codigo=:c and codigofilial=:f limit 1"),
                       {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), filial.left(5)}});
}

} // namespace tela_dicionario
using namespace tela_dicionario;

// Starts with only the supplier part usable: txtcodigo, btIncluir and btExcluir are disabled.
// Opening a supplier enables the code field and btExcluir, while btIncluir waits until focus
// reaches txtCodProdForn with a product code filled in.
T_FrmDicCod::T_FrmDicCod(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmDicCod"));
    setWindowTitle(QStringLiteral("Dicionário de códigos de produtos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Dicionário de códigos de produtos"), this));
    auto* topo = new QHBoxLayout;
    txtCNPJ = edit(this, "txtCNPJ", 18);
    // With this mask, text() returns the dots, slash and dash as well, so SomenteDigitos is
    // applied before the value is searched for or saved.
    txtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    txtfornecedor = new QComboBox(this);
    txtfornecedor->setObjectName(QStringLiteral("txtfornecedor"));
    txtfornecedor->setEditable(true);
    // Without this, pressing Enter on a typed name would add it to the drop-down as if it were a
    // registered supplier.
    txtfornecedor->setInsertPolicy(QComboBox::NoInsert);
    txtCodFor = edit(this, "txtCodFor", 10);
    txtCodFor->setReadOnly(true);
    txtCodFor->setText(QStringLiteral("0"));
    topo->addWidget(new QLabel(QStringLiteral("CNPJ Fornecedor:"), this));
    topo->addWidget(txtCNPJ);
    topo->addWidget(txtfornecedor, 1);
    topo->addWidget(txtCodFor);
    btFornecedores = botao(QStringLiteral("..."), this, topo);
    btFornecedores->setToolTip(QStringLiteral("Manutenção de Fornecedores..."));
    btAbrir = botao(QStringLiteral("&Abrir"), this, topo);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    using C = DataSetModel::Column;
    // The column order must match the campos list in DBGrid1TitleClick, which turns a clicked
    // column number into a sort field.
    modelo_->setColumns({C{QStringLiteral("codigo"), QStringLiteral("codigo")},
                         C{QStringLiteral("descricao"), QStringLiteral("descricao")},
                         C{QStringLiteral("fracao"), QStringLiteral("fracao")},
                         C{QStringLiteral("fracaoembala"), QStringLiteral("fracaoembala")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, dic_);
    raiz->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    txtcodigo = edit(this, "txtcodigo", 13);
    txtcodigo->setToolTip(QStringLiteral("digite o codigo do produto"));
    txtcodigo->setEnabled(false);
    lblDescricao = new QLabel(this);
    txtCodProdForn = edit(this, "txtCodProdForn", 20);
    baixo->addWidget(new QLabel(QStringLiteral("código Produto:"), this));
    baixo->addWidget(txtcodigo);
    baixo->addWidget(lblDescricao, 1);
    baixo->addWidget(new QLabel(QStringLiteral("Código Fornecedor :"), this));
    baixo->addWidget(txtCodProdForn);
    btIncluir = botao(QStringLiteral("Incluir"), this, baixo);
    btExcluir = botao(QStringLiteral("Excluir"), this, baixo);
    btIncluir->setEnabled(false);
    btExcluir->setEnabled(false);
    raiz->addLayout(baixo);
    auto* procura = new QHBoxLayout;
    txtProcura = edit(this, "txtProcura", 50);
    chkPorCodigo = new QCheckBox(QStringLiteral("Por Código"), this);
    procura->addWidget(new QLabel(QStringLiteral("Procurar"), this));
    procura->addWidget(txtProcura, 1);
    procura->addWidget(chkPorCodigo);
    btFechar = botao(QStringLiteral("&Fechar"), this, procura);
    raiz->addLayout(procura);

    connect(btAbrir, &QPushButton::clicked, this, &T_FrmDicCod::btAbrirClick);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_FrmDicCod::DBGrid1TitleClick);
    connect(btIncluir, &QPushButton::clicked, this, &T_FrmDicCod::btIncluirClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_FrmDicCod::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    // The register leaves its current row in the shared supplier list, and that row is read once
    // the window closes. Only the name is copied; the CNPJ and code are filled in by sairCampo
    // when focus leaves the name field.
    connect(btFornecedores, &QPushButton::clicked, this, [this] {
        compras::abrirFornecedores(this, 0);
        const DataSet& d = compras::ClientDataSetFor();
        if (!d.isEmpty() && !d.eof())
            txtfornecedor->setEditText(d.field(QStringLiteral("empresa")).asString());
    });
    for (QWidget* w :
         {static_cast<QWidget*>(txtCNPJ), static_cast<QWidget*>(txtfornecedor), static_cast<QWidget*>(txtcodigo),
          static_cast<QWidget*>(txtCodProdForn), static_cast<QWidget*>(txtProcura)})
        w->installEventFilter(this);
}

void T_FrmDicCod::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Reads row 0 without checking, so callers must rule out an empty result first. Setting the fields
// from here does not run their checks, which depend on focus and not on text changes.
void T_FrmDicCod::aplicarFornecedor(const DataSet& d)
{
    txtfornecedor->setEditText(d.field(0, QStringLiteral("empresa")).asString());
    txtCodFor->setText(d.field(0, QStringLiteral("codigo")).asString());
    txtCNPJ->setText(d.field(0, QStringLiteral("cgc")).asString());
}

// Handles three focus cases and the incremental search. The event itself is passed on to the base
// class in every case, so the fields keep their normal behaviour.
bool T_FrmDicCod::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    // verificando_ stops the filter from re-entering itself: the messages, the product picker and
    // the setFocus below all cause further focus events while a check is still running.
    if (w && !verificando_ && isVisible() && ui::Form::focoEntreCampos(event)) {
        verificando_ = true;
        if (event->type() == QEvent::FocusIn && w == txtfornecedor) {
            ui::comErroMostrado([&] {
                const DataSet d = cx().select(QStringLiteral("select empresa from fornecedores order by empresa"));
                // clear() and the first addItem both change the text of an editable combo, so what
                // the user had typed is saved here and put back after the list is filled.
                const QString t = txtfornecedor->currentText();
                txtfornecedor->clear();
                for (int i = 0; i < d.recordCount(); ++i)
                    txtfornecedor->addItem(d.field(i, QStringLiteral("empresa")).asString());
                txtfornecedor->setEditText(t);
            });
        } else if (event->type() == QEvent::FocusIn && w == txtCodProdForn) {
            // This is the one place that enables btIncluir, so each inclusion has to pass through
            // the supplier-code field again.
            if (!txtcodigo->text().trimmed().isEmpty())
                btIncluir->setEnabled(true);
        } else if (event->type() == QEvent::FocusOut && !btFechar->hasFocus() && !sairCampo(w)) {
            w->setFocus();
        }
        verificando_ = false;
    }
    // Searches again as each key is released. Enter and Return are left out, since they do not
    // change the text.
    if (event->type() == QEvent::KeyRelease && watched == txtProcura) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            procurar();
    }
    return ui::Form::eventFilter(watched, event);
}

// Checks the field that is losing focus and fills in what depends on it. False means that the
// caller must return the focus to the field; fields without a rule here return true.
bool T_FrmDicCod::sairCampo(QWidget* campo)
{
    // Qt has already moved the focus when FocusOut is delivered, so this is the widget the user is
    // going to.
    QWidget* proximo = QApplication::focusWidget();
    if (campo == txtfornecedor) {
        const QString nome = txtfornecedor->currentText().trimmed();
        if (nome.isEmpty())
            return true;
        DataSet d;
        // A failed query has already been shown as an error, and returning true lets the user
        // leave; otherwise a lost connection would trap the focus in this field. The other lookups
        // below do the same.
        if (!ui::comErroMostrado([&] {
                d = cx().select(QStringLiteral("select * from fornecedores where empresa=:e"),
                                {{QStringLiteral("e"), nome}});
            }))
            return true;
        if (d.isEmpty()) {
            aviso(QStringLiteral("Fornecedor não está cadastrado !"), u'C');
            return false;
        }
        aplicarFornecedor(d);
    } else if (campo == txtCNPJ) {
        // An untouched mask still yields its separators, so emptiness is tested on the digits
        // alone.
        const QString cnpj = SomenteDigitos(txtCNPJ->text());
        if (cnpj.isEmpty())
            return true;
        DataSet d;
        if (!ui::comErroMostrado([&] {
                d = cx().select(QStringLiteral("select * from fornecedores  where cgc = :c"),
                                {{QStringLiteral("c"), cnpj}});
            }))
            return true;
        if (d.isEmpty()) {
            aviso(QStringLiteral("Nenhum fornecedor encontrado com este cnpj !"), u'I');
            txtCNPJ->selectAll();
            return false;
        }
        aplicarFornecedor(d);
    } else if (campo == txtcodigo) {
        // These destinations do not need a valid product code: the user is deleting, browsing the
        // grid or going back to change the supplier.
        if (proximo == btExcluir || proximo == DBGrid1 || proximo == txtfornecedor || proximo == txtCNPJ)
            return true;
        QString codigo = txtcodigo->text().trimmed();
        // Leaving the field blank opens the product picker. Cancelling it is accepted and the
        // field stays empty, which btIncluirClick later refuses.
        if (codigo.isEmpty()) {
            std::optional<DataSet> p;
            ui::comErroMostrado([&] { p = produtos::servicos().escolherProduto(this, {}); });
            if (p && !p->isEmpty()) {
                txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
                lblDescricao->setText(p->field(0, QStringLiteral("descricao")).asString());
            }
            return true;
        }
        DataSet p;
        if (!ui::comErroMostrado([&] { p = produtoDaFilial(glb_filial, codigo); }))
            return true;
        if (p.isEmpty()) {
            aviso(QStringLiteral("Produto não encontrado na filial !"), u'C');
            return false;
        }
        // Replaces the typed text with the code as stored, and the duplicate check below uses that
        // form.
        txtcodigo->setText(p.field(0, QStringLiteral("codigo")).asString());
        lblDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
        // Stays false if the query fails, so an error does not count as a duplicate;
        // incluirSeAusente checks again when the row is written.
        bool tem = false;
        ui::comErroMostrado([&] { tem = dicionario::temProduto(cx(), aberto_, txtcodigo->text()); });
        const QString vinculado = p.field(0, QStringLiteral("codigovinculado")).asString().trimmed();
        if (tem) {
            QApplication::beep();
            aviso(QStringLiteral("O produto ") + lblDescricao->text() + QStringLiteral(" já foi digitado!"), u'I');
            return false;
        }
        // A product that carries a codigovinculado is refused, and the message gives the code to
        // use in its place.
        if (!vinculado.isEmpty()) {
            aviso(QStringLiteral("Código vinculado. Entrada pelo código: ") + vinculado, u'I');
            return false;
        }
        if (p.field(0, QStringLiteral("situacao")).asString() == QLatin1String("Inativo")) {
            aviso(QStringLiteral("Não é possível dar entrada em produto inativo !"), u'C');
            return false;
        }
    }
    return true;
}

// Reads the opened supplier's rows in the current order. If the query fails, dic_ keeps its
// earlier rows and the grid is given those, so the two still match.
void T_FrmDicCod::recarregar()
{
    ui::comErroMostrado([&] { dic_ = dicionario::listar(cx(), aberto_, ordem_); });
    modelo_->setDataSet(dic_);
}

void T_FrmDicCod::DBGrid1TitleClick(int coluna)
{
    static const QStringList campos = {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("fracao"),
                                       QStringLiteral("fracaoembala")};
    if (coluna < 0 || coluna >= campos.size())
        return;
    // The order is remembered even before a supplier is opened, and the first load then uses it.
    // Clicking column 2, for instance, sorts by "fracao".
    ordem_ = campos.at(coluna);
    modelo_->setColunaOrdenada(coluna);
    if (!aberto_.isEmpty())
        recarregar();
}

// Nothing can be added or deleted until this has run, because it sets the supplier that those
// steps work on.
void T_FrmDicCod::btAbrirClick()
{
    const QString nome = txtfornecedor->currentText().trimmed();
    if (nome.isEmpty()) {
        aviso(QStringLiteral("Selecione um fornecedor !"), u'C');
        txtfornecedor->setFocus();
        return;
    }
    // From here on, listing, duplicate checks and new rows use this name; editing the combo has no
    // effect on them until the button is pressed again.
    aberto_ = nome;
    recarregar();
    txtcodigo->setEnabled(true);
    btExcluir->setEnabled(true);
    txtProcura->setFocus();
}

void T_FrmDicCod::btIncluirClick()
{
    // btIncluir was enabled on the strength of the product code alone, so both codes are checked
    // here.
    if (txtcodigo->text().trimmed().isEmpty() || txtCodProdForn->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Para incluir no dicionário de códigos o produto precisa ter o código do fornecedor e da "
                             "loja"),
              u'C');
        txtcodigo->setFocus();
        btIncluir->setEnabled(false);
        return;
    }
    // Checked again as it is written: another workstation may have typed the product meanwhile.
    bool incluido = false;
    // On a database error the method stops before the reload, and what the user typed stays in the
    // fields for another try.
    if (!ui::comErroMostrado([&] {
            incluido = dicionario::incluirSeAusente(cx(), {txtcodigo->text().trimmed(), lblDescricao->text(), aberto_,
                                                           txtCodProdForn->text().trimmed(),
                                                           SomenteDigitos(txtCNPJ->text())});
        }))
        return;
    // A false result means that the product was already in the dictionary. The reload still
    // follows, so a row added at another workstation appears in the grid.
    if (!incluido)
        aviso(QStringLiteral("O produto ") + lblDescricao->text() + QStringLiteral(" já foi digitado!"), u'I');
    recarregar();
    btIncluir->setEnabled(false);
    // The code is selected so that the next one typed replaces it.
    txtcodigo->setFocus();
    txtcodigo->selectAll();
}

void T_FrmDicCod::btExcluirClick()
{
    if (dic_.isEmpty()) {
        aviso(QStringLiteral("Nenhum ítem na grade !"), u'I');
    } else {
        // With no current cell the row is -1, which becomes 0, so the question names the first
        // product; with 5 rows the highest index allowed is 4. The empty case is handled above
        // because the upper bound would then be -1.
        const int linha = qBound(0, DBGrid1->currentIndex().row(), dic_.recordCount() - 1);
        if (T_frmMensagens::Mensagem(QStringLiteral("Excluir o produto ") +
                                         dic_.field(linha, QStringLiteral("descricao")).asString() +
                                         QStringLiteral(" do dicionário de códigos ?"),
                                     u'Q', {mbSim, mbNao})) {
            // Separates a row that was deleted now from one that was no longer there, for example
            // because another user had removed it. A database error shows its own message and
            // neither of these.
            bool feito = false;
            if (ui::comErroMostrado(
                    [&] { feito = dicionario::excluir(cx(), dic_.field(linha, QStringLiteral("id")).asInteger()); }))
                aviso(feito ? QStringLiteral("Excluído com sucesso !")
                            : QStringLiteral("O produto já não estava no dicionário de códigos."),
                      feito ? u'I' : u'C');
        }
    }
    // Runs even when the user answered no, which also brings in changes made elsewhere.
    recarregar();
    btIncluir->setEnabled(false);
    txtcodigo->setFocus();
    txtcodigo->selectAll();
}

// Scans the loaded rows, without a query, for the first whose code or description starts with the
// typed text. The comparison is case-sensitive and follows the grid's current order: with ARROZ,
// FEIJAO and FEIJAO PRETO listed, typing FE selects row 1.
void T_FrmDicCod::procurar()
{
    const QString t = txtProcura->text();
    if (t.isEmpty())
        return;
    const QString coluna = chkPorCodigo->isChecked() ? QStringLiteral("codigo") : QStringLiteral("descricao");
    for (int i = 0; i < dic_.recordCount(); ++i)
        if (dic_.field(i, coluna).asString().startsWith(t)) {
            // Also makes the row current, so btExcluirClick would act on the product just found.
            DBGrid1->selectRow(i);
            return;
        }
    aviso(chkPorCodigo->isChecked() ? QStringLiteral("Código não foi encontrado !")
                                    : QStringLiteral("Descrição não foi encontrada !"),
          u'C');
    txtProcura->setFocus();
}

// ---- registration from the entry form ----

T_frmCadDicCodigo::T_frmCadDicCodigo(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("frmCadDicCodigo"));
    setWindowTitle(QStringLiteral("Cadastro Dicionário de Código"));
    setFocusColouring(true);
    auto* f = new QFormLayout(this);
    lblFornecedor = new QLabel(this);
    f->addRow(lblFornecedor);
    txtCodigo = edit(this, "txtCodigo", 20);
    lblDescricao = new QLabel(this);
    f->addRow(QStringLiteral("Código Produto:"), txtCodigo);
    f->addRow(lblDescricao);
    txtCodFornecedor = edit(this, "txtCodFornecedor", 20);
    f->addRow(QStringLiteral("Cód.Fornecedor:"), txtCodFornecedor);
    auto* b = new QHBoxLayout;
    btCadastrar = botao(QStringLiteral("&Cadastrar"), this, b);
    btConsultar = botao(QStringLiteral("Consultar Dicionário de Código"), this, b);
    btSair = botao(QStringLiteral("&Sair"), this, b);
    f->addRow(b);
    connect(btCadastrar, &QPushButton::clicked, this, &T_frmCadDicCodigo::btCadastrarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    // Passes the supplier's CNPJ and name to the dictionary form but does not load its rows; the
    // user still presses the open button there.
    connect(btConsultar, &QPushButton::clicked, this, [this] {
        T_FrmDicCod d(this);
        d.txtCNPJ->setText(cnpjcpfFornecedor);
        d.txtfornecedor->setEditText(lblFornecedor->text());
        d.showModal();
    });
    txtCodigo->installEventFilter(this);
}

void T_frmCadDicCodigo::aviso(const QString& t, QChar tipo)
{
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Looks the product up when focus leaves txtCodigo. verificando_ keeps the message or picker
// opened by the lookup from starting a second one.
bool T_frmCadDicCodigo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCodigo && !verificando_ && isVisible() && event->type() == QEvent::FocusOut &&
        ui::Form::focoEntreCampos(event)) {
        QWidget* proximo = QApplication::focusWidget();
        // Leaving the form or consulting the dictionary must be possible with an unfinished or
        // unknown code.
        if (proximo != btSair && proximo != btConsultar) {
            verificando_ = true;
            if (!procurarProduto())
                txtCodigo->setFocus();
            verificando_ = false;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Finds the product for the typed code, or opens the picker when the field is blank, and keeps the
// row in produto_ for btCadastrarClick. False is returned only when the code does not exist in the
// branch; a cancelled picker or a failed query returns true, so true does not prove that a product
// was found.
bool T_frmCadDicCodigo::procurarProduto()
{
    const QString codigo = txtCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        std::optional<DataSet> p;
        ui::comErroMostrado([&] { p = produtos::servicos().escolherProduto(this, {}); });
        if (p && !p->isEmpty()) {
            txtCodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
            lblDescricao->setText(p->field(0, QStringLiteral("descricao")).asString());
            produto_ = *p;
        }
        return true;
    }
    DataSet p;
    // Searches the branch held in this form's filial member, whereas T_FrmDicCod searches the
    // session's glb_filial.
    if (!ui::comErroMostrado([&] { p = produtoDaFilial(filial, codigo); }))
        return true;
    if (p.isEmpty()) {
        aviso(QStringLiteral("Código não encontrad.o"), u'C');
        return false;
    }
    produto_ = p;
    lblDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
    return true;
}

// Registers the pair and, when the code is already taken, offers to replace the existing one. The
// supplier's CNPJ or CPF comes from the caller, and without it nothing is saved.
void T_frmCadDicCodigo::btCadastrarClick()
{
    const QString codigo = txtCodigo->text().trimmed(), codfor = txtCodFornecedor->text().trimmed();
    if (cnpjcpfFornecedor.trimmed().isEmpty() || codigo.isEmpty() || codfor.isEmpty()) {
        aviso(QStringLiteral("Código e código do fornecedor não podem ser vazio!"), u'C');
        return;
    }
    // The description to be saved comes from produto_, so the product is looked up again when none
    // is loaded or the loaded one has a different code from the text now in the field.
    if (produto_.isEmpty() || produto_.field(0, QStringLiteral("codigo")).asString() != codigo) {
        if (!procurarProduto() || produto_.isEmpty())
            return;
    }
    // Filled by position: product code, description, supplier name, supplier's code, supplier's
    // CNPJ or CPF. All are strings, so swapping two of them would still compile.
    const dicionario::Linha l{codigo, produto_.field(0, QStringLiteral("descricao")).asString(), lblFornecedor->text(),
                              codfor, cnpjcpfFornecedor};
    dicionario::Registro r{};
    // The entry item goes along only when atualizarEntrada is set; otherwise cadastrar receives no
    // item.
    if (!ui::comErroMostrado(
            [&] { r = dicionario::cadastrar(cx(), l, atualizarEntrada ? std::optional(itemEntrada) : std::nullopt); }))
        return;
    if (r == dicionario::Registro::Incluido) {
        aviso(QStringLiteral("Código incluído no dicionário de códigos."), u'I');
        accept();
        return;
    }
    // Reached for any result other than Incluido. Nothing is replaced unless the user confirms.
    aviso(QStringLiteral("Código já atribuído  !"), u'C');
    if (T_frmMensagens::Mensagem(QStringLiteral("Deseja substituir o código do produto cadastrado pelo atual?"), u'Q',
                                 {mbSim, mbNao}))
        ui::comErroMostrado([&] { dicionario::substituir(cx(), cnpjcpfFornecedor, codigo, codfor); });
    // When opened without an entry to update, the form stays open after the question, ready for
    // another code.
    if (atualizarEntrada)
        accept();
}
