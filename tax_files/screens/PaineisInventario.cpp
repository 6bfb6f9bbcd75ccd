// The panels of T_frmInventario (inventories list, addition, change box, import, print date) and the
// handlers that change items or the inventory.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "tax_files/screens/T_frmInventario.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>

namespace {

// Asks the data module for its connection on each call, so no reference is kept between handlers.
Connection& conPainel()
{
    return _dm().ConnecDm;
}

void avisoPainel(const QString& t, QChar tipo = u'C')
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Callers go on when this is true and stop when it is false, which is why it often stands first in
// a condition, before the database call.
bool perguntaPainel(const QString& t)
{
    return T_frmMensagens::Mensagem(t, u'Q', {mbSim, mbNao});
}

// Each panel starts hidden and is shown by the handler that needs it. It is a child of dono, which
// therefore deletes it.
QFrame* painel(QWidget* dono, const char* nome)
{
    auto* p = new QFrame(dono);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::StyledPanel);
    p->hide();
    return p;
}

const QString textoEncerrado = QStringLiteral("Inventário encerrado: nenhuma alteração é possível !");

} // namespace

// Creates the widgets that the handlers below use without testing for null, so it has to run
// before any of them. The print-date panel is small enough to be built here directly.
void T_frmInventario::montarPaineis()
{
    montarLista();
    montarNovo();
    montarAlterar();
    montarImportar();
    pnlImpressao = painel(this, "pnlImpressao");
    auto* g = new QGridLayout(pnlImpressao);
    dtImpressao = new QDateEdit(pnlImpressao);
    dtImpressao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    Button3 = new QPushButton(QStringLiteral("&Imprimir"), pnlImpressao);
    g->addWidget(new QLabel(QStringLiteral("Data impressão no inventário:"), pnlImpressao), 0, 0);
    g->addWidget(dtImpressao, 0, 1);
    g->addWidget(Button3, 0, 2);
    connect(Button3, &QPushButton::clicked, this, &T_frmInventario::Button3Click);
}

// The list has three ways out: one button only hides it, another copies the chosen number to
// txtnumero without opening the inventory, and "Selecionar" copies the number and opens it.
void T_frmInventario::montarLista()
{
    pnlLista = painel(this, "pnlLista");
    auto* g = new QGridLayout(pnlLista);
    g->addWidget(rotuloTitulo(QStringLiteral("Inventários"), pnlLista), 0, 0);
    btSairLista = new QPushButton(QStringLiteral("&Sair"), pnlLista);
    g->addWidget(btSairLista, 0, 3);
    gridLista = new QTableView(pnlLista);
    modeloLista = new DataSetModel(this);
    // The first text of each pair is a field name of the data set from listarInventarios. The
    // field inc, shown as "Número", is the key used to select or exclude an inventory, while
    // numero is shown as "Trimestre".
    modeloLista->setColumns(
        {{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
         {QStringLiteral("inc"), QStringLiteral("Número")},
         {QStringLiteral("ano"), QStringLiteral("Ano")},
         {QStringLiteral("numero"), QStringLiteral("Trimestre")},
         {QStringLiteral("encerrado"), QStringLiteral("Encerrado")},
         {QStringLiteral("operador"), QStringLiteral("Operador")},
         {QStringLiteral("data"), QStringLiteral("Data")},
         {QStringLiteral("dataencerramento"), QStringLiteral("data Enc.")},
         {QStringLiteral("total"), QStringLiteral("Total R$:"), QStringLiteral("###,##0.00"), Qt::AlignRight}});
    gridLista->setModel(modeloLista);
    ui::setupGrid(gridLista);
    g->addWidget(gridLista, 1, 0, 1, 4);
    btSelecionar = new QPushButton(QStringLiteral("Sele&cionar"), pnlLista);
    btExcluirInventario = new QPushButton(QStringLiteral("&Excluir"), pnlLista);
    btSairListaInc = new QPushButton(QStringLiteral("&Sair"), pnlLista);
    g->addWidget(btSelecionar, 2, 0);
    g->addWidget(btExcluirInventario, 2, 1);
    g->addWidget(btSairListaInc, 2, 3);
    connect(btSairLista, &QPushButton::clicked, pnlLista, &QWidget::hide);
    connect(btSairListaInc, &QPushButton::clicked, this, [this] {
        const QModelIndex i = gridLista->currentIndex();
        // The grid's row number is used directly as the row of cdsLista, so the model has to show
        // the rows in the data set's own order. With no current row, txtnumero keeps its text.
        if (i.isValid())
            txtnumero->setText(cdsLista.field(i.row(), QStringLiteral("inc")).asString());
        pnlLista->hide();
    });
    connect(btSelecionar, &QPushButton::clicked, this, &T_frmInventario::btSelecionarClick);
    connect(btExcluirInventario, &QPushButton::clicked, this, &T_frmInventario::btExcluirInventarioClick);
}

// The three radio buttons do not enable or hide any box; they only decide which boxes
// btconfirmarClick reads.
void T_frmInventario::montarNovo()
{
    pnlNovo = painel(this, "pnlNovo");
    auto* g = new QGridLayout(pnlNovo);
    g->addWidget(rotuloTitulo(QStringLiteral("Importar dos produtos"), pnlNovo), 0, 0, 1, 4);
    rdCodigo = new QRadioButton(QStringLiteral("Código"), pnlNovo);
    rdDescricao = new QRadioButton(QStringLiteral("Descrição"), pnlNovo);
    rdGrupos = new QRadioButton(QStringLiteral("Grupos"), pnlNovo);
    rdCodigo->setChecked(true);
    g->addWidget(new QLabel(QStringLiteral("Tipo da importação "), pnlNovo), 1, 0);
    g->addWidget(rdCodigo, 1, 1);
    g->addWidget(rdDescricao, 1, 2);
    g->addWidget(rdGrupos, 1, 3);
    txtcodigo = new QLineEdit(pnlNovo);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    btProcurar = new QPushButton(QStringLiteral("..."), pnlNovo);
    // Clicking the button then leaves the focus in txtcodigo, so a half-typed code is not checked
    // before the product search opens.
    btProcurar->setFocusPolicy(Qt::NoFocus);
    lblProduto = new QLabel(pnlNovo);
    g->addWidget(new QLabel(QStringLiteral("Código Produto:"), pnlNovo), 2, 0);
    g->addWidget(txtcodigo, 2, 1);
    g->addWidget(btProcurar, 2, 2);
    g->addWidget(lblProduto, 2, 3);
    txtdescricao = new QLineEdit(pnlNovo);
    txtdescricao->setObjectName(QStringLiteral("txtdescricao"));
    g->addWidget(new QLabel(QStringLiteral("Descrição :"), pnlNovo), 3, 0);
    g->addWidget(txtdescricao, 3, 1, 1, 3);
    cbogrupo = new QComboBox(pnlNovo);
    cbosubgrupo = new QComboBox(pnlNovo);
    g->addWidget(new QLabel(QStringLiteral("Grupo:"), pnlNovo), 4, 0);
    g->addWidget(cbogrupo, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Sub-grupo:"), pnlNovo), 4, 2);
    g->addWidget(cbosubgrupo, 4, 3);
    btconfirmar = new QPushButton(QStringLiteral("&Confirma"), pnlNovo);
    btconfirmar->setObjectName(QStringLiteral("btconfirmar"));
    btcancelarNovo = new QPushButton(QStringLiteral("Cance&la"), pnlNovo);
    g->addWidget(btconfirmar, 5, 2);
    g->addWidget(btcancelarNovo, 5, 3);
    connect(btconfirmar, &QPushButton::clicked, this, &T_frmInventario::btconfirmarClick);
    // btnovoClick disables pnlBotoes while this panel is open, so cancelling has to enable it
    // again.
    connect(btcancelarNovo, &QPushButton::clicked, this, [this] {
        pnlNovo->hide();
        pnlBotoes->setEnabled(true);
    });
    // editingFinished comes both on Enter and when the box loses the focus. The test keeps a move
    // to the cancel button, or the hiding of the panel, from raising a warning about the code
    // being abandoned.
    connect(txtcodigo, &QLineEdit::editingFinished, this, [this] {
        if (pnlNovo->isVisible() && !btcancelarNovo->hasFocus())
            txtcodigoExit();
    });
    // activated is sent for a choice by the user, not for changes made by code, so btnovoClick has
    // to load the first subgroups itself.
    connect(cbogrupo, &QComboBox::activated, this, [this] {
        cbosubgrupo->clear();
        ui::comErroMostrado(
            [&] { cbosubgrupo->addItems(inventario::subgrupos(conPainel(), cbogrupo->currentText())); });
    });
    // setText does not send editingFinished, so the check of the chosen code is called by hand. If
    // no product comes back, the box is left as it was.
    connect(btProcurar, &QPushButton::clicked, this, [this] {
        if (auto p = produtos::servicos().escolherProduto(this, {})) {
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
            txtcodigoExit();
        }
    });
}

// Cancelling only hides the panel. The item changes nowhere but in btokClick, so typed values are
// dropped without a trace in the database or the grid.
void T_frmInventario::montarAlterar()
{
    pnlAlterar = painel(this, "pnlAlterar");
    auto* g = new QGridLayout(pnlAlterar);
    g->addWidget(rotuloTitulo(QStringLiteral("Alterações :"), pnlAlterar), 0, 0, 1, 2);
    lblDescAlterar = new QLabel(pnlAlterar);
    g->addWidget(lblDescAlterar, 1, 0, 1, 2);
    txtquantidade = new QLineEdit(pnlAlterar);
    txtquantidade->setObjectName(QStringLiteral("txtquantidade"));
    txtcusto = new QLineEdit(pnlAlterar);
    txtcusto->setObjectName(QStringLiteral("txtcusto"));
    ui::campoNumerico(txtquantidade, ui::TipoNumero::ComSinal);
    ui::campoNumerico(txtcusto, ui::TipoNumero::Decimal);
    g->addWidget(new QLabel(QStringLiteral("Quantidade:"), pnlAlterar), 2, 0);
    g->addWidget(txtquantidade, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Custo R$:"), pnlAlterar), 3, 0);
    g->addWidget(txtcusto, 3, 1);
    btok = new QPushButton(QStringLiteral("&OK"), pnlAlterar);
    btok->setObjectName(QStringLiteral("btok"));
    btcancelaAlt = new QPushButton(QStringLiteral("&Cancela"), pnlAlterar);
    g->addWidget(btok, 4, 0);
    g->addWidget(btcancelaAlt, 4, 1);
    connect(btok, &QPushButton::clicked, this, &T_frmInventario::btokClick);
    connect(btcancelaAlt, &QPushButton::clicked, pnlAlterar, &QWidget::hide);
}

void T_frmInventario::montarImportar()
{
    pnlImportar = painel(this, "pnlImportar");
    auto* g = new QGridLayout(pnlImportar);
    g->addWidget(new QLabel(QStringLiteral("Selecione um inventário já encerrado"), pnlImportar), 0, 0, 1, 4);
    txtnumeroEnc = new QLineEdit(pnlImportar);
    txtnumeroEnc->setObjectName(QStringLiteral("txtnumeroEnc"));
    txtnumeroEnc->setStyleSheet(QStringLiteral("background: rgb(0,255,0)"));
    ui::campoNumerico(txtnumeroEnc, ui::TipoNumero::Inteiro);
    txtanoEnc = new QSpinBox(pnlImportar);
    // A spin box clamps what it is given, so a header year outside 2004 to 2100 would be shown as
    // the nearest limit.
    txtanoEnc->setRange(2004, 2100);
    CboTrimestre = new QComboBox(pnlImportar);
    CboTrimestre->setEditable(true);
    for (int i = 1; i <= 4; ++i)
        CboTrimestre->addItem(QString::number(i).rightJustified(2, u'0'));
    // The list offers 01 to 04, but the box can be edited and the pattern also accepts an empty
    // text or up to two digits from 0 to 5. What was typed goes through numeroValido when OK is
    // pressed.
    CboTrimestre->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-5]{0,2}")), CboTrimestre));
    g->addWidget(new QLabel(QStringLiteral("Número:"), pnlImportar), 1, 0);
    g->addWidget(txtnumeroEnc, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Ano:"), pnlImportar), 1, 2);
    g->addWidget(txtanoEnc, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Trimestre:"), pnlImportar), 2, 0);
    g->addWidget(CboTrimestre, 2, 1);
    btokenc = new QPushButton(QStringLiteral("&OK"), pnlImportar);
    btcancelarEnc = new QPushButton(QStringLiteral("&Cancelar"), pnlImportar);
    g->addWidget(btokenc, 3, 2);
    g->addWidget(btcancelarEnc, 3, 3);
    connect(btokenc, &QPushButton::clicked, this, &T_frmInventario::btokencClick);
    connect(btcancelarEnc, &QPushButton::clicked, pnlImportar, &QWidget::hide);
    // Fills the year, quarter and branch from the header of the inventory whose number was typed.
    // BitBtn1Click sends this signal by hand to do the same for the number it suggests.
    connect(txtnumeroEnc, &QLineEdit::editingFinished, this, [this] {
        DataSet h;
        const qint64 inc = txtnumeroEnc->text().toLongLong();
        // Text that is not a number converts to 0 and stops here without a query. A failed read or
        // an unknown number also leaves the other boxes as they are.
        if (inc < 1 || !ui::comErroMostrado([&] { h = inventario::lerCabecalho(conPainel(), inc); }) || h.isEmpty())
            return;
        txtanoEnc->setValue(int(h.field(0, QStringLiteral("ano")).asInteger()));
        // Padded to two digits to match the entries of the list: quarter 3 becomes 03.
        CboTrimestre->setCurrentText(h.field(0, QStringLiteral("numero")).asString().rightJustified(2, u'0'));
        // The entries are matched by their beginning, the branch code. If none matches, findText
        // gives -1 and the box is not moved.
        const int i = cbofilial->findText(h.field(0, QStringLiteral("codigofilial")).asString(), Qt::MatchStartsWith);
        if (i >= 0)
            cbofilial->setCurrentIndex(i);
    });
}

// Opens the import panel only when the inventory chosen on the screen has no items. It first goes
// back to the logged-in branch, because the copy is written to that branch.
void T_frmInventario::BitBtn1Click()
{
    txtnumero->setText(QStringLiteral("0"));
    const int i = cbofilial->findText(glb_filial, Qt::MatchStartsWith);
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
    // Reopening loads cdsItens again, so the emptiness test below looks at the inventory now
    // chosen and not at the one shown before.
    btAbrirClick();
    if (!cdsItens.isEmpty()) {
        avisoPainel(QStringLiteral("Escolha um número de inventário vazio !"));
        return;
    }
    txtanoEnc->setValue(txtano->value());
    qint64 ultimo = 0;
    // If the query fails, ultimo stays 0, and the handler of txtnumeroEnc ignores numbers below 1.
    ui::comErroMostrado([&] { ultimo = inventario::ultimoInventario(conPainel(), true); });
    txtnumeroEnc->setText(QString::number(ultimo));
    pnlImportar->show();
    txtnumeroEnc->setFocus();
    // setText does not send this signal, so it is sent here to bring in the year and quarter of
    // the suggested inventory.
    emit txtnumeroEnc->editingFinished();
}

// Checks that the source is closed before asking for confirmation, then leaves the final decision
// to importarEncerrado, whose result selects the message.
void T_frmInventario::btokencClick()
{
    // The copy goes into the logged-in branch's inventory of the year and number boxes.
    const inventario::Chave k{glb_filial, txtano->value(), inventario::numeroValido(cboMes->currentText())};
    const int numeroOrigem = inventario::numeroValido(CboTrimestre->currentText());
    bool encerrado = false;
    // The source is looked up by branch, year and quarter; the number in txtnumeroEnc served only
    // to fill those boxes and is not used here.
    if (!ui::comErroMostrado([&] {
            encerrado = inventario::estaEncerrado(conPainel(), {glb_filial, txtanoEnc->value(), numeroOrigem});
        }))
        return;
    // With an open source the panel is closed and the branch list and items are loaded again,
    // since browsing source numbers may have moved cbofilial.
    if (!encerrado) {
        avisoPainel(QStringLiteral("Inventário ainda não foi encerrado !"));
        pnlImportar->hide();
        preencherFiliais();
        btAbrirClick();
        return;
    }
    if (!perguntaPainel(QStringLiteral("Confirma inclusão ?")))
        return;
    inventario::Importacao r = inventario::Importacao::Importado;
    // A failed import returns here with the panel still open, so it can be tried again. The
    // starting value of r is never reported, because it is read only after the call has set it.
    if (!ui::comErroMostrado([&] {
            r = inventario::importarEncerrado(conPainel(), sessaoAtual(), k, txtanoEnc->value(), numeroOrigem);
        }))
        return;
    // The target may have received items, or been closed, since the panel was opened, so the
    // import reports these cases itself and each has its own message.
    if (r == inventario::Importacao::NaoVazio)
        avisoPainel(QStringLiteral("Escolha um número de inventário vazio !"));
    else if (r == inventario::Importacao::Encerrado)
        avisoPainel(textoEncerrado);
    else if (r == inventario::Importacao::NaoEncerrado)
        avisoPainel(QStringLiteral("Inventário ainda não foi encerrado !"));
    else
        avisoPainel(QStringLiteral("Movimento gerado para o inventário  de ") + QString::number(k.ano) +
                        QLatin1Char('/') + QString::number(k.numero),
                    u'I');
    // Reached for each of the four results, so the grid shows the inventory as it stands even when
    // nothing was copied.
    txtnumero->setText(QStringLiteral("0"));
    preencherFiliais();
    btAbrirClick();
    pnlImportar->hide();
}

// Prepares the addition panel and disables the main buttons until btconfirmarClick or the cancel
// button enables them again. A new way of closing the panel has to do the same.
void T_frmInventario::btnovoClick()
{
    txtcodigo->clear();
    lblProduto->clear();
    cbogrupo->clear();
    cbosubgrupo->clear();
    ui::comErroMostrado([&] {
        cbogrupo->addItems(inventario::grupos(conPainel()));
        // The first group added to the empty box becomes the current one, so this loads the
        // subgroups belonging to it.
        cbosubgrupo->addItems(inventario::subgrupos(conPainel(), cbogrupo->currentText()));
    });
    pnlBotoes->setEnabled(false);
    pnlNovo->show();
    txtcodigo->setFocus();
}

// An early check while the panel is being filled in: it shows the product's name or a warning, and
// includes nothing. incluirCodigo reports the same two cases again on confirmation.
void T_frmInventario::txtcodigoExit()
{
    const QString codigo = txtcodigo->text().trimmed();
    if (codigo.isEmpty())
        return;
    DataSet p;
    bool jaIncluido = false;
    if (!ui::comErroMostrado([&] {
            // The product is looked up in the branch of the open inventory, taken from
            // chaveAtual(), which need not be the logged-in one.
            p = inventario::produtoDaFilial(conPainel(), chaveAtual().filial, codigo);
            if (!p.isEmpty()) {
                inventario::Filtro f;
                f.codigo = codigo;
                // The filter narrows the rows read, and locate then asks for the code itself, so
                // the answer does not depend on how loosely the filter matches.
                DataSet d = inventario::lerItens(conPainel(), chaveAtual(), f);
                jaIncluido = d.locate(QStringLiteral("codigo"), codigo);
            }
        }))
        return;
    // In both refusals the focus goes back to the code box, so another code can be typed at once.
    if (p.isEmpty()) {
        avisoPainel(QStringLiteral("Código não encontrado na filial !"));
        lblProduto->clear();
        txtcodigo->setFocus();
    } else if (jaIncluido) {
        avisoPainel(QStringLiteral("Código já incluído neste inventário !"));
        txtcodigo->setFocus();
    } else
        lblProduto->setText(p.field(0, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                            p.field(0, QStringLiteral("descricao")).asString());
}

// Runs one of three inclusions according to the radio button. Answering no, or a database error,
// returns with the panel open; the paths that reach the end close it, enable the buttons and
// reload the grid.
void T_frmInventario::btconfirmarClick()
{
    // The key and session are taken once, so the question and the inclusion refer to the same
    // inventory.
    const inventario::Chave k = chaveAtual();
    const Sessao s = sessaoAtual();
    inventario::Inclusao r = inventario::Inclusao::Incluido;
    bool porFiltro = false;
    if (rdCodigo->isChecked()) {
        const QString codigo = txtcodigo->text().trimmed();
        // Confirming with no code counts as giving up: the panel closes and the buttons are
        // enabled, without a reload because nothing changed.
        if (codigo.isEmpty()) {
            avisoPainel(QStringLiteral("Nenhum ítem para adicionar !"), u'I');
            pnlNovo->hide();
            pnlBotoes->setEnabled(true);
            return;
        }
        // The || stops at the first true, so incluirCodigo runs only after a yes.
        if (!perguntaPainel(QStringLiteral("Confirma Inclusão do ítem ?")) ||
            !ui::comErroMostrado([&] { r = inventario::incluirCodigo(conPainel(), s, k, codigo); }))
            return;
        // For a single code, not found and already included both return with the panel open for
        // another try. The two filter inclusions only warn when the products are already there,
        // and go on to close the panel.
        if (r == inventario::Inclusao::NaoEncontrado) {
            avisoPainel(QStringLiteral("Código não encontrado na filial !"));
            txtcodigo->setFocus();
            return;
        }
        if (r == inventario::Inclusao::JaIncluido) {
            avisoPainel(QStringLiteral("Código já incluído neste inventário !"));
            txtcodigo->setFocus();
            return;
        }
    } else if (rdDescricao->isChecked()) {
        const QString d = txtdescricao->text();
        // Marks an inclusion of possibly many products, for which the grid is positioned by a
        // search at the end.
        porFiltro = true;
        if (!perguntaPainel(QStringLiteral("Confirma Inclusão dos ítens que comecem com a descrição '") + d +
                            QStringLiteral("' ?")) ||
            !ui::comErroMostrado([&] { r = inventario::incluirDescricao(conPainel(), s, k, d); }))
            return;
        if (r == inventario::Inclusao::JaIncluido)
            avisoPainel(QStringLiteral("Impossível incluir !! Códigos desta filtragem já inclusos neste inventário !"));
    } else {
        const QString g = cbogrupo->currentText();
        const QString sg = cbosubgrupo->currentText();
        porFiltro = true;
        if (!perguntaPainel(QStringLiteral("Confirma Inclusão dos produtos do grupo '") + g +
                            QStringLiteral("' e do subgrupo '") + sg + QStringLiteral("' ?")) ||
            !ui::comErroMostrado([&] { r = inventario::incluirGrupo(conPainel(), s, k, g, sg); }))
            return;
        if (r == inventario::Inclusao::JaIncluido)
            avisoPainel(QStringLiteral(
                "Impossível incluir grupos/subgrupos !! Produtos desta filtragem já inclusos neste inventário !"));
    }
    // Any of the three inclusions can find the inventory closed, so the case is tested once, after
    // the branches.
    if (r == inventario::Inclusao::Encerrado)
        avisoPainel(textoEncerrado);
    pnlNovo->hide();
    pnlBotoes->setEnabled(true);
    recarregar();
    somar();
    // Searches by the first five characters of the current item's description to bring similar
    // items into view: PARAFUSO gives PARAF. A single code does not change the search, nor does a
    // refused inclusion.
    if (porFiltro && r == inventario::Inclusao::Incluido && !cdsItens.isEmpty()) {
        txtdescpesq->setText(cdsItens.field(linhaAtual(), QStringLiteral("descricao")).asString().left(5));
        btpesquisaClick();
    }
}

// Fills the panel from the row already in cdsItens, without reading the database again. No key is
// stored with the panel: btokClick asks codigoAtual() which item to change, so the current row has
// to stay the same meanwhile.
void T_frmInventario::btalterarClick()
{
    const int l = linhaAtual();
    // linhaAtual() gives a negative number when no row is current, and that must not reach
    // cdsItens.field.
    if (l < 0) {
        avisoPainel(QStringLiteral("Nenhum ítem selecionado!"));
        return;
    }
    lblDescAlterar->setText(cdsItens.field(l, QStringLiteral("descricao")).asString());
    txtquantidade->setText(cdsItens.field(l, QStringLiteral("quantidade")).asCurrency().toString(4));
    txtcusto->setText(cdsItens.field(l, QStringLiteral("customedio")).asCurrency().toString(2));
    pnlAlterar->show();
    txtquantidade->setFocus();
    txtquantidade->selectAll();
}

void T_frmInventario::btokClick()
{
    // Quantity with two decimals, cost with five (the columns' scales).
    const Currency q = Currency::fromString(txtquantidade->text()).rounded(2);
    const Currency c = Currency::fromString(txtcusto->text());
    bool ok = false;
    // An exception leaves the panel open with the typed values. A false result means the inventory
    // is closed, so the panel is closed and the grid reloaded to show the stored figures.
    if (!ui::comErroMostrado([&] { ok = inventario::alterarItem(conPainel(), chaveAtual(), codigoAtual(), q, c); }))
        return;
    if (!ok)
        avisoPainel(textoEncerrado);
    pnlAlterar->hide();
    recarregar();
    somar();
    DBGrid1->setFocus();
}

// Excludes the current item after naming it in the question. The grid and total are reloaded even
// after a refusal or error, so they follow what the database holds.
void T_frmInventario::ExcluirSelecionadoClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        avisoPainel(QStringLiteral("Nenhum ítem selecionado!"));
        return;
    }
    if (!perguntaPainel(QStringLiteral("Excluir do inventário: '") +
                        cdsItens.field(l, QStringLiteral("descricao")).asString() + QStringLiteral("' ?")))
        return;
    bool ok = false;
    // comErroMostrado gives false when it has shown an error, so the closed-inventory message
    // appears only when the call ran and refused.
    if (ui::comErroMostrado([&] { ok = inventario::excluirItem(conPainel(), chaveAtual(), codigoAtual()); }) && !ok)
        avisoPainel(textoEncerrado);
    recarregar();
    somar();
}

// Works on the marks of the whole inventory: both the count in the question and the exclusion
// receive only the inventory's key, so marked items hidden by the current search go too.
void T_frmInventario::ExcluirMarcadosClick()
{
    if (cdsItens.isEmpty()) {
        avisoPainel(QStringLiteral("Nenhum ítem selecionado!"));
        return;
    }
    inventario::Contadores n;
    ui::comErroMostrado([&] { n = inventario::contar(conPainel(), chaveAtual()); });
    if (!perguntaPainel(QStringLiteral("Excluir os '") + QString::number(n.marcados) +
                        QStringLiteral("' produtos marcados do inventário ? ")))
        return;
    bool ok = false;
    if (ui::comErroMostrado([&] { ok = inventario::excluirMarcados(conPainel(), chaveAtual()); }) && !ok)
        avisoPainel(textoEncerrado);
    recarregar();
    somar();
}

void T_frmInventario::InverterMarca()
{
    const QString codigo = codigoAtual();
    // An empty code means there is no current item to mark.
    if (codigo.isEmpty())
        return;
    ui::comErroMostrado([&] { inventario::inverterMarca(conPainel(), chaveAtual(), codigo); });
    // The search is run again so that the grid shows the new mark.
    btpesquisaClick();
    DBGrid1->setFocus();
    AtualizarContadores();
}

// Calls inverterMarcas rather than setting marks: with one item of the grid marked and another
// not, the two change places. The codes come from the grid, so items outside the current search
// are not passed.
void T_frmInventario::MarcarFiltradosClick()
{
    ui::comErroMostrado([&] { inventario::inverterMarcas(conPainel(), chaveAtual(), codigosDaGrade()); });
    btpesquisaClick();
    AtualizarContadores();
}

void T_frmInventario::DesmarcarFiltradosClick()
{
    // The success message is tied to the call finishing without an error, while the grid and
    // counters are refreshed in both cases.
    if (ui::comErroMostrado([&] { inventario::desmarcar(conPainel(), chaveAtual(), codigosDaGrade()); }))
        avisoPainel(QStringLiteral("Ítens filtrados desmarcados com sucesso !"), u'I');
    btpesquisaClick();
    AtualizarContadores();
}

// One handler for both directions: marcar selects the wording of the question, the action and the
// final message. It receives only the inventory's key and so ignores the current search.
void T_frmInventario::MarcarTodosClick(bool marcar)
{
    const inventario::Chave k = chaveAtual();
    // Year 2024 and number 3 appear in the question as '2024' '03'.
    const QString anoNumero = QLatin1Char('\'') + QString::number(k.ano) + QStringLiteral("' '") +
                              QString::number(k.numero).rightJustified(2, u'0') + QLatin1Char('\'');
    if (!perguntaPainel((marcar ? QStringLiteral("Deseja realmente marcar todos os produtos do inventário ")
                                : QStringLiteral("Deseja realmente desmarcar todos os produtos do inventário ")) +
                        anoNumero + QLatin1Char('?')))
        return;
    if (ui::comErroMostrado([&] { inventario::marcarTodos(conPainel(), k, marcar); }))
        avisoPainel(marcar ? QStringLiteral("Todos os ítens marcados com sucesso !")
                           : QStringLiteral("Todos os ítens desmarcados com sucesso !"),
                    u'I');
    btpesquisaClick();
    AtualizarContadores();
}

// Keeps the chosen column in campoCusto, then changes the cost of the items only if
// abertoParaMudar() allows it and the user agrees. The grid and total are reloaded because each
// item's value depends on its cost.
void T_frmInventario::btMudaCustoClick(const QString& campo)
{
    campoCusto = campo;
    if (!abertoParaMudar())
        return;
    if (!perguntaPainel(QStringLiteral("Deseja realmente alterar o campo do custo médio ?\r\nEssa mudança será "
                                       "irreverssível no seu inventário !")))
        return;
    ui::comErroMostrado([&] { inventario::mudarCusto(conPainel(), chaveAtual(), campoCusto); });
    recarregar();
    somar();
}

void T_frmInventario::btencerrarClick()
{
    // A user without the right can still go on if pedirLiberacao is granted; a user who has it is
    // not asked. Excluding an inventory, further down, offers no such release.
    if (!acesso::temDireito(QStringLiteral("estinventarioencerrar")) &&
        !acesso::pedirLiberacao(QStringLiteral("estinventarioencerrar"), QStringLiteral("Encerrar inventário")))
        return;
    // Closing cannot be undone from this form, so two questions must both be answered yes, and a
    // no to the first skips the second.
    if (!perguntaPainel(QStringLiteral(
            "Após o encerramento não será possível alterar nenhum dado !\r\nDeseja realmente encerrar ?")) ||
        !perguntaPainel(QStringLiteral("Tem certeza dos valores ?!!")))
        return;
    inventario::Encerramento r = inventario::Encerramento::Encerrado;
    if (!ui::comErroMostrado([&] { r = inventario::encerrar(conPainel(), sessaoAtual(), chaveAtual()); }))
        return;
    // Another station may have closed the inventory while the questions were on screen, so
    // encerrar reports that case instead of this form relying on what it loaded earlier.
    if (r == inventario::Encerramento::JaEncerrado)
        avisoPainel(QStringLiteral("Este inventário já foi encerrado em outra estação !"));
    else if (r == inventario::Encerramento::SemCabecalho)
        avisoPainel(QStringLiteral("Inventário não encontrado !"));
    // Reloaded for each of the results, including a closing made elsewhere, so the screen reflects
    // the inventory's present state.
    recarregar();
    somar();
}

void T_frmInventario::btMostraClick()
{
    // If the list cannot be read, the error is shown and the panel is left as it was.
    if (!ui::comErroMostrado([&] { cdsLista = inventario::listarInventarios(conPainel()); }))
        return;
    modeloLista->setDataSet(cdsLista);
    // Makes the first row current so that the panel's buttons have an inventory to work on at
    // once.
    if (!cdsLista.isEmpty())
        gridLista->setCurrentIndex(modeloLista->index(0, 0));
    pnlLista->show();
    gridLista->setFocus();
}

// Puts the chosen number in txtnumero before calling btAbrirClick, which takes no argument and so
// depends on the boxes being set first.
void T_frmInventario::btSelecionarClick()
{
    const QModelIndex i = gridLista->currentIndex();
    if (!i.isValid())
        return;
    txtnumero->setText(cdsLista.field(i.row(), QStringLiteral("inc")).asString());
    btAbrirClick();
    pnlLista->hide();
}

void T_frmInventario::btExcluirInventarioClick()
{
    const QModelIndex i = gridLista->currentIndex();
    if (!i.isValid()) {
        avisoPainel(QStringLiteral("Selecione um inventário !"));
        return;
    }
    // Excluding asks for the same right as closing an inventory.
    if (!acesso::temDireito(QStringLiteral("estinventarioencerrar"))) {
        avisoPainel(QStringLiteral("Acesso negado !!"), u'I');
        return;
    }
    const int l = i.row();
    // This looks at the list as it was loaded, which avoids a pointless question. The inventory
    // may have been closed since, so excluirInventario answers again and its false gives the same
    // message below.
    if (cdsLista.field(l, QStringLiteral("encerrado")).asString() == QStringLiteral("S")) {
        avisoPainel(QStringLiteral("Não é possível excluir inventário encerrado !"));
        return;
    }
    if (!perguntaPainel(QStringLiteral("Deseja realmente excluir o inventário ") +
                        cdsLista.field(l, QStringLiteral("ano")).asString() + QLatin1Char('/') +
                        cdsLista.field(l, QStringLiteral("numero")).asString() + QStringLiteral(" da filial ") +
                        cdsLista.field(l, QStringLiteral("codigofilial")).asString() + QStringLiteral(" ?")))
        return;
    bool ok = false;
    if (!ui::comErroMostrado([&] {
            ok = inventario::excluirInventario(conPainel(), sessaoAtual(),
                                               cdsLista.field(l, QStringLiteral("inc")).asInteger());
        }))
        return;
    avisoPainel(ok ? QStringLiteral("Inventário excluído !")
                   : QStringLiteral("Não é possível excluir inventário encerrado !"));
    // Reads the list again after either answer, so an excluded inventory disappears and one closed
    // meanwhile shows as closed.
    btMostraClick();
}
