/*
 * Searches revenue postings by filter and offers actions on the grid's current row. BitokClick
 * packs the fields into a FiltroReceitas and puts the result into modelo_ and total_; deleting,
 * printing, reprinting and editing then read those rows through lancamentos(), not the filter
 * fields. A completed deletion or edit runs BitokClick again, so the grid follows the database.
 * The combo lists are loaded by the Enter methods, which eventFilter calls on focus. While the
 * edit panel is open, habilitar(false) locks the rest of the form, and BitBtn8Click has to run to
 * unlock it.
 */
#include "payables/screens/T_frmRecCons.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "payables/screens/ImpressaoReceitas.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace payables;

namespace {

Connection& conexaoCons()
{
    return _dm().ConnecDm;
}

// The entry that stands for no restriction. It is put into the lists and later compared as text in
// BitokClick, so both places must share this one constant.
const QString todasRec = QStringLiteral("Todas");

// NoInsert matters for the editable combos: text typed and confirmed with Enter stays in the edit
// field and is not added to the list of database rows.
QComboBox* comboRec(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

} // namespace

// Builds widgets, layout and signal wiring and issues no query itself; the data arrive with
// FormShow and with the first focus on a combo. The widgets belong to their Qt parents, so the
// class does not delete them.
T_frmRecCons::T_frmRecCons(QWidget* parent) : ui::Form(parent)
{
    setWindowTitle(glb_titulo);
    auto* titulo = rotuloTitulo(QStringLiteral("Consulta de Receitas"), this);
    auto* filtro = new QFrame(this);
    cbofilial = comboRec(filtro, "cbofilial", true);
    // The edit holds five characters, the same length BitokClick cuts from the text. Choosing an
    // item such as "00001 MATRIZ" therefore leaves "00001" in the field.
    cbofilial->lineEdit()->setMaxLength(5);
    cbooperador = comboRec(filtro, "cbooperador", true);
    cbooperador->lineEdit()->setMaxLength(10);
    inicio = new QDateEdit(glb_data, filtro);
    inicio->setObjectName(QStringLiteral("inicio"));
    final = new QDateEdit(glb_data, filtro);
    final->setObjectName(QStringLiteral("final"));
    for (QDateEdit* d : {inicio, final})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    chkDataFiscal = new QCheckBox(QStringLiteral("Data Fiscal"), filtro);
    cboContaCons = comboRec(filtro, "cboContaCons", false);
    // The entry must exist from the start, because FormShow runs BitokClick before the operator
    // has focused this combo and loaded its list.
    cboContaCons->addItem(todasRec);
    cboSubContaCons = comboRec(filtro, "cboSubContaCons", false);
    cboSubContaCons->addItem(todasRec);
    Valor1 = valorNomeado(filtro, "Valor1");
    Valor2 = valorNomeado(filtro, "Valor2");
    Bitok = new QPushButton(QStringLiteral("&Filtrar"), filtro);
    auto* g = new QGridLayout(filtro);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), filtro), 0, 0);
    g->addWidget(cbofilial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Operador:"), filtro), 0, 2);
    g->addWidget(cbooperador, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Início:"), filtro), 1, 0);
    g->addWidget(inicio, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Final:"), filtro), 1, 2);
    g->addWidget(final, 1, 3);
    g->addWidget(chkDataFiscal, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Selecione uma conta :"), filtro), 2, 0);
    g->addWidget(cboContaCons, 2, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Sub-conta :"), filtro), 2, 3);
    g->addWidget(cboSubContaCons, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Intervalo de Valores:"), filtro), 3, 0);
    g->addWidget(Valor1, 3, 1);
    g->addWidget(Valor2, 3, 2);
    g->addWidget(Bitok, 3, 4);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    // The first string of a column names a field of the result, so it has to match what
    // consultarReceitas delivers. Other methods also read id_inc, encerrado and receita from the
    // same rows, although no column shows them.
    modelo_->setColumns({{QStringLiteral("conta"), QStringLiteral("Conta"), {}},
                         {QStringLiteral("descricaoconta"), QStringLiteral("Descrição"), {}},
                         {QStringLiteral("subconta"), QStringLiteral("Sub-Conta"), {}},
                         {QStringLiteral("descricaosubconta"), QStringLiteral("Descrição"), {}},
                         {QStringLiteral("data"), QStringLiteral("Data"), {}},
                         {QStringLiteral("datafiscal"), QStringLiteral("Data Fiscal"), {}},
                         {QStringLiteral("valor"), QStringLiteral("Valor R$"), QStringLiteral("#,##0.00"), dir},
                         {QStringLiteral("codigofilial"), QStringLiteral("Filial"), {}},
                         {QStringLiteral("historico"), QStringLiteral("Histórico"), {}}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    lblTotal = new QLabel(QStringLiteral("0.00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Fecha&r"), this);
    BitBtn4 = new QPushButton(QStringLiteral("E&xcluir"), this);
    btReimprimir = new QPushButton(QStringLiteral("&Reimprimir"), this);
    BitBtn6 = new QPushButton(QStringLiteral("&Alterar Conta"), this);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Total R$:"), this));
    baixo->addWidget(lblTotal);
    baixo->addStretch();
    for (QPushButton* b : {BitBtn2, BitBtn3, BitBtn4, btReimprimir, BitBtn6})
        baixo->addWidget(b);

    // The panel is a sibling of the filter frame and the grid, not their child, so habilitar can
    // disable those and leave the panel usable.
    pnlAltConta = new QFrame(this);
    pnlAltConta->setFrameShape(QFrame::Box);
    pnlAltConta->setVisible(false);
    auto* ga = new QGridLayout(pnlAltConta);
    ga->addWidget(rotuloTitulo(QStringLiteral("Aterar Conta"), pnlAltConta), 0, 0, 1, 3);
    lblLancamento = new QLabel(pnlAltConta);
    cboConta = comboRec(pnlAltConta, "cboConta", false);
    txtCodigoConta = campoNomeado(pnlAltConta, "txtCodigoConta", 5);
    cboSubConta = comboRec(pnlAltConta, "cboSubConta", false);
    txtCodigoSub = campoNomeado(pnlAltConta, "txtCodigoSub", 5);
    txtHistorico = campoNomeado(pnlAltConta, "txtHistoricoAlt", 70);
    ui::campoMaiusculo(txtHistorico);
    BitBtn7 = new QPushButton(QStringLiteral("OK"), pnlAltConta);
    BitBtn8 = new QPushButton(QStringLiteral("Cancelar"), pnlAltConta);
    ga->addWidget(lblLancamento, 1, 0, 1, 3);
    ga->addWidget(new QLabel(QStringLiteral("Conta: "), pnlAltConta), 2, 0);
    ga->addWidget(cboConta, 2, 1);
    ga->addWidget(txtCodigoConta, 2, 2);
    ga->addWidget(new QLabel(QStringLiteral("Sub-Conta:"), pnlAltConta), 3, 0);
    ga->addWidget(cboSubConta, 3, 1);
    ga->addWidget(txtCodigoSub, 3, 2);
    ga->addWidget(new QLabel(QStringLiteral("Histórico:"), pnlAltConta), 4, 0);
    ga->addWidget(txtHistorico, 4, 1, 1, 2);
    ga->addWidget(BitBtn7, 5, 1);
    ga->addWidget(BitBtn8, 5, 2);

    auto* v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(filtro);
    v->addWidget(DBGrid1, 1);
    v->addWidget(pnlAltConta);
    v->addLayout(baixo);
    resize(1000, 620);

    connect(Bitok, &QPushButton::clicked, this, &T_frmRecCons::BitokClick);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmRecCons::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn4, &QPushButton::clicked, this, &T_frmRecCons::BitBtn4Click);
    connect(btReimprimir, &QPushButton::clicked, this, &T_frmRecCons::btReimprimirClick);
    connect(BitBtn6, &QPushButton::clicked, this, &T_frmRecCons::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &T_frmRecCons::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &T_frmRecCons::BitBtn8Click);
    // activated reports a choice by the operator, not the refill done in code by cboContaEnter, so
    // loading the list does not touch the code field.
    connect(cboConta, &QComboBox::activated, this, [this] {
        cboContaExit();
    });
    connect(cboSubConta, &QComboBox::activated, this, [this] { cboSubContaExit(); });
    // A code typed by hand makes the loaded sub-accounts belong to another account, so they are
    // dropped. The setText in cboContaExit does not emit editingFinished, which is why that method
    // clears them itself.
    connect(txtCodigoConta, &QLineEdit::editingFinished, this, [this] {
        cboSubConta->clear();
        txtCodigoSub->clear();
    });
    // Without this filter the six combos would get no database rows, since nothing else in the
    // class calls their Enter methods.
    for (QWidget* w : {static_cast<QWidget*>(cbofilial), static_cast<QWidget*>(cbooperador),
                       static_cast<QWidget*>(cboContaCons), static_cast<QWidget*>(cboSubContaCons),
                       static_cast<QWidget*>(cboConta), static_cast<QWidget*>(cboSubConta)})
        w->installEventFilter(this);
}

void T_frmRecCons::primeiraExibicao()
{
    FormShow();
}

const DataSet& T_frmRecCons::lancamentos() const
{
    return modelo_->dataSet();
}

// Falls back to row 0 when there are rows but no current cell, and gives -1 for an empty list. The
// number must not be kept across a BitokClick, which replaces the rows.
int T_frmRecCons::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (lancamentos().isEmpty() ? -1 : 0);
}

// A row outside the list is ignored, which lets BitokClick ask for row 0 even when the search
// found nothing.
void T_frmRecCons::selecionar(int linha)
{
    if (linha >= 0 && linha < lancamentos().recordCount())
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

// Puts the form into its starting state and runs a first search. BitokClick is called directly, so
// the list appears even when the operator lacks the right that enables the button.
void T_frmRecCons::FormShow()
{
    setWindowTitle(glb_titulo);
    inicio->setDate(glb_data);
    final->setDate(glb_data);
    cbofilial->setEditText(glb_filial);
    // Both start as false so that a failed lookup leaves the button disabled. If the first lookup
    // works and the second fails, mudar keeps its answer and lancar stays false.
    bool mudar = false, lancar = false;
    ui::comErroMostrado([&] {
        mudar = acesso::temDireito(QStringLiteral("despesasmudar"));
        lancar = acesso::temDireito(QStringLiteral("receitaslancar"));
    });
    BitBtn6->setEnabled(mudar);
    Bitok->setEnabled(lancar);
    BitBtn4->setEnabled(glb_caixaAberto != 0);
    BitokClick();
}

// Reloads the branches while keeping what was typed. The list is cleared after the query has
// returned, so a failed query leaves the old items in place.
void T_frmRecCons::cbofilialEnter()
{
    const QString atual = cbofilial->currentText();
    ui::comErroMostrado([&] {
        const DataSet d = conexaoCons().select(
            QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        cbofilial->clear();
        for (int i = 0; i < d.recordCount(); ++i)
            cbofilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               d.field(i, QStringLiteral("descricao")).asString());
    });
    // The first item added to an empty combo becomes current and overwrites the edit text, so the
    // index is reset before the saved text goes back.
    cbofilial->setCurrentIndex(-1);
    cbofilial->setEditText(atual);
}

// Follows cbofilialEnter, but an item here is the bare operator name, so BitokClick can use the
// whole trimmed text instead of cutting a code out of it.
void T_frmRecCons::cbooperadorEnter()
{
    const QString atual = cbooperador->currentText();
    ui::comErroMostrado([&] {
        const DataSet d = conexaoCons().select(QStringLiteral("select operador from senhas order by operador"));
        cbooperador->clear();
        for (int i = 0; i < d.recordCount(); ++i)
            cbooperador->addItem(d.field(i, QStringLiteral("operador")).asString());
    });
    cbooperador->setCurrentIndex(-1);
    cbooperador->setEditText(atual);
}

// Items have the form "code description", from which BitokClick cuts the code. If the query fails,
// contasCons_ still holds the last good load and the list is rebuilt from it. Entering the combo
// sets the choice back to the unrestricted entry.
void T_frmRecCons::cboContaConsEnter()
{
    ui::comErroMostrado([&] {
        contasCons_ = conexaoCons().select(QStringLiteral("select conta, descricao from receitas order by descricao"));
    });
    cboContaCons->clear();
    cboContaCons->addItem(todasRec);
    for (int i = 0; i < contasCons_.recordCount(); ++i)
        cboContaCons->addItem(contasCons_.field(i, QStringLiteral("conta")).asString() + QLatin1Char(' ') +
                              contasCons_.field(i, QStringLiteral("descricao")).asString());
    cboContaCons->setCurrentIndex(0);
}

void T_frmRecCons::cboSubContaConsEnter()
{
    ui::comErroMostrado([&] {
        // The account code is the first five characters of the chosen item: "00012 VENDAS" binds
        // "00012". The unrestricted entry is itself five characters long, so "Todas" is bound as
        // it stands; unless an account has that code, no row comes back and the list offers that
        // entry alone.
        subcontasCons_ = conexaoCons().select(
            QStringLiteral("select idsubconta, descricao from receitasub where idconta = :c order by descricao"),
            {{QStringLiteral("c"), cboContaCons->currentText().left(5)}});
    });
    cboSubContaCons->clear();
    cboSubContaCons->addItem(todasRec);
    for (int i = 0; i < subcontasCons_.recordCount(); ++i)
        cboSubContaCons->addItem(subcontasCons_.field(i, QStringLiteral("idsubconta")).asString() + QLatin1Char(' ') +
                                 subcontasCons_.field(i, QStringLiteral("descricao")).asString());
    cboSubContaCons->setCurrentIndex(0);
}

// Besides serving the button, this is the refresh after a deletion or an edit. It reads the
// widgets anew each time, so a filter field changed since the last search takes effect then too.
void T_frmRecCons::BitokClick()
{
    FiltroReceitas f;
    f.filial = cbofilial->currentText().left(5);
    f.operador = cbooperador->currentText().trimmed();
    f.inicio = inicio->date();
    f.fim = final->date();
    f.dataFiscal = chkDataFiscal->isChecked();
    // Without the test, left(5) would pass "Todas" on as if it were an account code. A real item
    // such as "00012 VENDAS" gives "00012".
    f.conta = cboContaCons->currentText() == todasRec ? QString() : cboContaCons->currentText().left(5);
    f.subconta = cboSubContaCons->currentText() == todasRec ? QString() : cboSubContaCons->currentText().left(5);
    f.valorMinimo = ui::valorDoCampo(Valor1);
    f.valorMaximo = ui::valorDoCampo(Valor2);
    ConsultaReceitas r;
    // When the search fails, the rows, total_ and the label all stay as they were, so the total
    // still belongs to the rows on display.
    if (!ui::comErroMostrado([&] { r = consultarReceitas(conexaoCons(), f); }))
        return;
    modelo_->setDataSet(r.linhas);
    total_ = r.total;
    lblTotal->setText(r.total.format(u"##0.00"));
    selecionar(0);
    // A lone "%" serves for one successful search and is then wiped, here and in the branch field,
    // so the next search sends an empty text unless it is typed again.
    if (cbooperador->currentText() == QLatin1String("%"))
        cbooperador->setEditText(QString());
    if (cbofilial->currentText() == QLatin1String("%"))
        cbofilial->setEditText(QString());
}

// Cancels the current posting in stages: recusaCancelamento judges the row as listed, the operator
// confirms, and cancelarReceita works on its id_inc. That call may hand back a text of its own,
// which is shown before the search is repeated; an exception ends the method without a new search.
void T_frmRecCons::BitBtn4Click()
{
    const int l = linhaAtual();
    // With an empty list the check still runs, on empty texts and a null date, instead of reading
    // row -1.
    const auto campo = [&](const char* n) {
        return l < 0 ? QString() : lancamentos().field(l, QString::fromLatin1(n)).asString();
    };
    const QString recusa =
        recusaCancelamento(campo("codigofilial"), campo("encerrado"),
                           l < 0 ? QDate() : lancamentos().field(l, QStringLiteral("data")).asDate(), glb_filial, glb_data);
    if (!recusa.isEmpty()) {
        // The message kind hangs on the wording: a refusal starting with "Data" gets 'C', another
        // one 'E'. Rewording the texts of recusaCancelamento can therefore change the kind shown.
        T_frmMensagens::Mensagem(recusa, recusa.startsWith(QLatin1String("Data")) ? QLatin1Char('C') : QLatin1Char('E'),
                                 {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir lançamento ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    QString depois;
    if (!ui::comErroMostrado([&] {
            depois = cancelarReceita(conexaoCons(), lancamentos().field(l, QStringLiteral("id_inc")).asInteger(),
                                     glb_filial, glb_data);
        }))
        return;
    if (!depois.isEmpty())
        T_frmMensagens::Mensagem(depois, QLatin1Char('E'), {mbOk});
    BitokClick();
}

// Previews the rows in the grid with the total kept from the last successful search, so filter
// fields edited since then have no effect. If the header query fails, the error is shown and the
// preview still opens, without the name it would have supplied.
void T_frmRecCons::BitBtn2Click()
{
    payables_telas::CabecalhoListaReceitas cab;
    ui::comErroMostrado([&] { cab.fantasia = cabecalhoRecibo(conexaoCons(), glb_filial).fantasia; });
    cab.operador = glb_operador;
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.agora = relogio::agora();
    cab.total = total_;
    report::TextReport rel;
    payables_telas::imprimirListaReceitas(rel, lancamentos(), cab);
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o, QStringLiteral("Prévia de Impressão"), this);
}

// Rebuilds the receipt from the row in the grid; the posting itself is not read again from the
// database.
void T_frmRecCons::btReimprimirClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Reimprimir receita ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    ReciboReceita r;
    // This assignment replaces the whole record, so the values of the row have to be filled in
    // after it. If it fails, the receipt is still printed, with the header of a default
    // ReciboReceita.
    ui::comErroMostrado([&] { r = cabecalhoRecibo(conexaoCons(), glb_filial); });
    const auto campo = [&](const char* n) { return lancamentos().field(l, QString::fromLatin1(n)); };
    r.agora = relogio::agora();
    r.conta = campo("conta").asString();
    r.subconta = campo("subconta").asString();
    r.valor = campo("valor").asCurrency();
    r.historico = campo("historico").asString();
    r.receita = campo("receita").asString();
    r.operador = glb_operador;
    report::TextReport rel(80, 66);
    payables_telas::imprimirReciboReceita(rel, r, true, true);
    // A reprint bypasses the print manager and the preview whatever the station's settings are. A
    // print failure comes back in res and is shown from there.
    report::PrintOptions o;
    o.usePrintManager = false;
    o.device = dispositivoImpressora;
    const report::PrintResult res = report::printDocument(rel.document(), o);
    if (!res.ok)
        T_frmMensagens::Mensagem(res.error, QLatin1Char('E'), {mbOk});
}

// Locks or unlocks what lies outside the edit panel. The disabled grid keeps the operator from
// changing the row, which BitBtn7Click relies on when it asks linhaAtual again. Unlocking ignores
// access rights, so the caller must apply them afterwards.
void T_frmRecCons::habilitar(bool sim)
{
    for (QWidget* w : {static_cast<QWidget*>(Bitok), static_cast<QWidget*>(BitBtn2), static_cast<QWidget*>(BitBtn3),
                       static_cast<QWidget*>(BitBtn4), static_cast<QWidget*>(btReimprimir),
                       static_cast<QWidget*>(BitBtn6), static_cast<QWidget*>(DBGrid1)})
        w->setEnabled(sim);
    // The parent of Bitok is the filter frame, so this one call covers its combos, dates and
    // amounts.
    Bitok->parentWidget()->setEnabled(sim);
}

// Opens the panel for the current row. Account and sub-account start out empty and must both be
// chosen, even to change just the history; the history is prefilled because BitBtn7Click sends
// that field as it stands.
void T_frmRecCons::BitBtn6Click()
{
    const int l = linhaAtual();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum documento na grade !"), QLatin1Char('C'), {mbOk});
        return;
    }
    lblLancamento->setText(QStringLiteral("Alterando o lançamento : ") +
                           lancamentos().field(l, QStringLiteral("id_inc")).asString());
    txtHistorico->setText(lancamentos().field(l, QStringLiteral("historico")).asString());
    habilitar(false);
    pnlAltConta->setVisible(true);
    // Focus comes after the panel is visible, and the resulting FocusIn is what leads eventFilter
    // to load the account list.
    cboConta->setFocus();
}

// Items show the description alone, and the code is found by position: item i of the combo is row
// i of contasAlt_. List and rows must be refilled together, and an extra entry at the top would
// shift every code.
void T_frmRecCons::cboContaEnter()
{
    const QString atual = cboConta->currentText();
    ui::comErroMostrado([&] {
        contasAlt_ = conexaoCons().select(QStringLiteral("select conta, descricao from receitas order by descricao"));
    });
    cboConta->clear();
    for (int i = 0; i < contasAlt_.recordCount(); ++i)
        cboConta->addItem(contasAlt_.field(i, QStringLiteral("descricao")).asString());
    // findText gives -1 when the earlier text is empty or no longer listed, so nothing is selected
    // then, rather than the first account.
    cboConta->setCurrentIndex(cboConta->findText(atual));
}

// Copies the code of the chosen account into txtCodigoConta. One choice can run this twice, on
// activated and on leaving the combo; the second time the code is equal and the sub-account
// survives. Going from "00010" to "00020" drops it, because it belonged to the old account.
void T_frmRecCons::cboContaExit()
{
    const int i = cboConta->currentIndex();
    // With nothing chosen in the list, a code typed by hand into txtCodigoConta stays.
    if (i < 0 || i >= contasAlt_.recordCount())
        return;
    const QString codigo = contasAlt_.field(i, QStringLiteral("conta")).asString();
    if (codigo != txtCodigoConta->text()) {
        cboSubConta->clear();
        txtCodigoSub->clear();
    }
    txtCodigoConta->setText(codigo);
}

// The account comes from txtCodigoConta and not from the combo, so a typed code selects the
// sub-accounts just as a chosen one does.
void T_frmRecCons::cboSubContaEnter()
{
    const QString atual = cboSubConta->currentText();
    ui::comErroMostrado([&] {
        subcontasAlt_ = conexaoCons().select(
            QStringLiteral("select idsubconta, descricao from receitasub where idconta = :c order by descricao"),
            {{QStringLiteral("c"), txtCodigoConta->text()}});
    });
    cboSubConta->clear();
    for (int i = 0; i < subcontasAlt_.recordCount(); ++i)
        cboSubConta->addItem(subcontasAlt_.field(i, QStringLiteral("descricao")).asString());
    cboSubConta->setCurrentIndex(cboSubConta->findText(atual));
}

void T_frmRecCons::cboSubContaExit()
{
    const int i = cboSubConta->currentIndex();
    // The beep is the sole reaction to leaving without a choice; txtCodigoSub keeps its content,
    // including a code typed by hand.
    if (i < 0 || i >= subcontasAlt_.recordCount()) {
        QApplication::beep();
        return;
    }
    txtCodigoSub->setText(subcontasAlt_.field(i, QStringLiteral("idsubconta")).asString());
}

// Checks the codes, writes the change and closes the panel. Every early return leaves the panel
// open with its entries, so the operator can correct them or cancel.
void T_frmRecCons::BitBtn7Click()
{
    if (txtCodigoConta->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione uma conta!"), QLatin1Char('C'), {mbOk});
        return;
    }
    if (txtCodigoSub->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Selecione uma sub-conta !"), QLatin1Char('E'), {mbOk});
        return;
    }
    const int l = linhaAtual();
    if (l < 0)
        return;
    ContaLancamento n{txtCodigoConta->text().trimmed(), cboConta->currentText(), txtCodigoSub->text().trimmed(),
                      cboSubConta->currentText(), txtHistorico->text()};
    bool alterou = false;
    if (!ui::comErroMostrado([&] {
            // The branch is taken from the row, not from glb_filial, because the filter can list
            // postings of another branch.
            alterou = alterarContaReceita(conexaoCons(), lancamentos().field(l, QStringLiteral("id_inc")).asInteger(),
                                          lancamentos().field(l, QStringLiteral("codigofilial")).asString(), n);
        }))
        return;
    // The call ended without an error but changed nothing, which is treated as a posting that is
    // gone since the list was loaded.
    if (!alterou) {
        T_frmMensagens::Mensagem(QStringLiteral("Lançamento não encontrado. Filtre novamente!"), QLatin1Char('E'),
                                 {mbOk});
        return;
    }
    T_frmMensagens::Mensagem(QStringLiteral("Receita alterada!"), QLatin1Char('I'), {mbOk});
    // The search runs while the form is still locked. BitBtn8Click then unlocks it and moves the
    // focus to the grid, where the first row is current again.
    BitokClick();
    BitBtn8Click();
}

// Serves both as the cancel button and as the last step of a successful change. txtHistorico is
// not cleared here, since BitBtn6Click overwrites it at the next opening.
void T_frmRecCons::BitBtn8Click()
{
    cboConta->clear();
    cboSubConta->clear();
    txtCodigoConta->clear();
    txtCodigoSub->clear();
    pnlAltConta->setVisible(false);
    // This enables every button in its list, so the rights and glb_caixaAberto must be applied
    // after it; in the reverse order the restricted buttons would end up enabled.
    habilitar(true);
    bool mudar = false, lancar = false;
    ui::comErroMostrado([&] {
        mudar = acesso::temDireito(QStringLiteral("despesasmudar"));
        lancar = acesso::temDireito(QStringLiteral("receitaslancar"));
    });
    BitBtn6->setEnabled(mudar);
    Bitok->setEnabled(lancar);
    BitBtn4->setEnabled(glb_caixaAberto != 0);
    DBGrid1->setFocus();
}

// focoEntreCampos decides which focus changes count; for the others the lists stay untouched. The
// event goes on to the base class whether or not it was handled here.
bool T_frmRecCons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cbofilial)
            cbofilialEnter();
        else if (watched == cbooperador)
            cbooperadorEnter();
        else if (watched == cboContaCons)
            cboContaConsEnter();
        else if (watched == cboSubContaCons)
            cboSubContaConsEnter();
        else if (watched == cboConta)
            cboContaEnter();
        else if (watched == cboSubConta)
            cboSubContaEnter();
    } else if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event)) {
        // Just the two panel combos need work on leaving, to turn a position into a code; the
        // filter combos are read as text when the search runs.
        if (watched == cboConta)
            cboContaExit();
        else if (watched == cboSubConta)
            cboSubContaExit();
    }
    return ui::Form::eventFilter(watched, event);
}
