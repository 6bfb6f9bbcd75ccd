/*
 * Shows one employee's statement for a period and lets the operator pick open debits and settle
 * them together. The employee has to be set before the form is shown, since FormShow clears that
 * employee's old marks and calculates the first statement. CalculaExtrato fills extrato_, which
 * feeds the grid, the totals, the selection and the printed report. A double click changes the
 * selection in memory, records the mark in the database and recalculates. Settling hands the
 * selected numbers to funcionarios::abater, then empties the selection and recalculates.
 */
#include "sales_reports/screens/T_frmFuncExt.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/Vendedores.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensFuncionarios.h"
#include "platform/db/TextoDoErro.h"

#include <QDateEdit>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These boxes show calculated results, so besides being read-only they take no focus, and neither
// Tab nor a click stops on them.
QLineEdit* valorSomenteLeitura(QWidget* pai, const char* nome)
{
    QLineEdit* e = ui::Form::valorNomeado(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

T_frmFuncExt::T_frmFuncExt(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmFuncExt"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Extrato do Funcionário"), this));
    lblNome = new QLabel(QStringLiteral("Nome"), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    raiz->addWidget(lblNome);

    auto* periodo = new QGroupBox(QStringLiteral("Selecionar Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    txtDataI = new QDateEdit(relogio::hoje(), periodo);
    txtDataI->setObjectName(QStringLiteral("txtDataI"));
    txtDataF = new QDateEdit(relogio::hoje(), periodo);
    txtDataF->setObjectName(QStringLiteral("txtDataF"));
    for (QDateEdit* d : {txtDataI, txtDataF})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btProcurar = ui::Form::botaoNomeado(periodo, "btProcurar", QStringLiteral("&Procurar"));
    btProcurar->setToolTip(QStringLiteral("procurar"));
    lp->addWidget(new QLabel(QStringLiteral("Data Inicial"), periodo));
    lp->addWidget(txtDataI);
    lp->addWidget(new QLabel(QStringLiteral("Data Final"), periodo));
    lp->addWidget(txtDataF);
    lp->addWidget(btProcurar);
    lp->addStretch();
    raiz->addWidget(periodo);

    dbGrid1 = new QTableView(this);
    dbGrid1->setObjectName(QStringLiteral("dbGrid1"));
    modelo_ = new DataSetModel(this);
    // The first text of each entry is the field name in the movements' data set. The column widths
    // below go by position, so reordering the entries means reordering the widths.
    modelo_->setColumns({{QStringLiteral("marcado"), QStringLiteral(" ")},
                         {QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("credito"), QStringLiteral("Crédito"), QStringLiteral("#,##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("debito"), QStringLiteral("Débito"), QStringLiteral("#,##0.00"),
                          Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("historico"), QStringLiteral("Histórico")}});
    dbGrid1->setModel(modelo_);
    ui::setupGrid(dbGrid1, extrato_.movimentos);
    dbGrid1->setColumnWidth(0, 24);
    dbGrid1->setColumnWidth(1, 90);
    dbGrid1->setColumnWidth(2, 90);
    dbGrid1->setColumnWidth(3, 90);
    dbGrid1->setColumnWidth(4, 300);
    dbGrid1->setMinimumHeight(240);
    raiz->addWidget(dbGrid1);

    auto* totais = new QGridLayout;
    txtSaldoAnt = valorSomenteLeitura(this, "txtSaldoAnt");
    txtEntrada = valorSomenteLeitura(this, "txtEntrada");
    txtSaida = valorSomenteLeitura(this, "txtSaida");
    txtDebito = valorSomenteLeitura(this, "txtDebito");
    txtSaldo = valorSomenteLeitura(this, "txtSaldo");
    const std::pair<const char*, QLineEdit*> campos[] = {{"Saldo Anterior :", txtSaldoAnt}, {"Créditos :", txtEntrada},
                                                         {"Débitos :", txtSaida},           {"Débito :", txtDebito},
                                                         {"Saldo :", txtSaldo}};
    // The label and its field share column c, in rows 0 and 1; c advances after the field is
    // placed. The labels are plain char literals with accents, hence fromUtf8.
    int c = 0;
    for (const auto& [rotulo, campo] : campos) {
        totais->addWidget(new QLabel(QString::fromUtf8(rotulo), this), 0, c);
        totais->addWidget(campo, 1, c++);
    }
    raiz->addLayout(totais);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Selecionado R$:"), this));
    lblselecionado = new QLabel(QStringLiteral("0.00"), this);
    lblselecionado->setObjectName(QStringLiteral("lblselecionado"));
    rodape->addWidget(lblselecionado);
    rodape->addStretch();
    BitBtn1 = ui::Form::botaoNomeado(this, "BitBtn1", QStringLiteral("&Abater débito selecionado"));
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    btFechar = ui::Form::botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {BitBtn1, btImprimir, btFechar})
        rodape->addWidget(b);
    raiz->addLayout(rodape);
    resize(760, 560);

    dbGrid1->installEventFilter(this);
    // A database error raised while marking or calculating is shown to the user here instead of
    // escaping from the slot. BitBtn1Click and btImprimirClick do their own handling.
    connect(dbGrid1, &QTableView::doubleClicked, this, [this] { ui::comErroMostrado([&] { dbGrid1DblClick(); }); });
    connect(btProcurar, &QPushButton::clicked, this, [this] { ui::comErroMostrado([&] { CalculaExtrato(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmFuncExt::BitBtn1Click);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmFuncExt::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmFuncExt::primeiraExibicao()
{
    FormShow();
}

// Marks are kept in the database, so those left from an earlier use are removed before the first
// calculation; otherwise rows would look selected while the total shows 0.00. Both dates return to
// today.
void T_frmFuncExt::FormShow()
{
    lblNome->setText(funcionario.nome);
    txtDataI->setDate(relogio::hoje());
    txtDataF->setDate(relogio::hoje());
    ui::comErroMostrado([&] {
        funcionarios::limparMarcas(_dm11().ConnecDm11, funcionario.inc);
        CalculaExtrato();
    });
}

void T_frmFuncExt::CalculaExtrato()
{
    Datai = txtDataI->date().toString(QStringLiteral("yyyy/MM/dd"));
    Dataf = txtDataF->date().toString(QStringLiteral("yyyy/MM/dd"));
    idFunc = QString::number(funcionario.inc);
    // The row is remembered before the grid receives the new data, so that marking a debit does
    // not send the user back to the top.
    const int atual = dbGrid1->currentIndex().row();
    extrato_ = funcionarios::calcularExtrato(_dm11().ConnecDm11, funcionario.inc, funcionario.salario, txtDataI->date(),
                                             txtDataF->date());
    modelo_->setDataSet(extrato_.movimentos);
    // The old row is fitted to the new result: row 7 with 5 movements becomes row 4, and -1, no
    // current row, becomes 0. An empty result must be skipped, because std::clamp needs its upper
    // limit, here -1, not to be below the lower one.
    if (!extrato_.movimentos.isEmpty())
        dbGrid1->setCurrentIndex(modelo_->index(std::clamp(atual, 0, extrato_.movimentos.recordCount() - 1), 0));
    txtSaldoAnt->setText(extrato_.saldoAnterior.format(u"##0.00"));
    txtEntrada->setText(extrato_.creditos.format(u"##0.00"));
    txtSaida->setText(extrato_.debitos.format(u"##0.00"));
    txtDebito->setText(extrato_.debito.format(u"##0.00"));
    txtSaldo->setText(extrato_.saldo.format(u"##0.00"));
}

void T_frmFuncExt::mostrarSelecao()
{
    lblselecionado->setText(Valor.format(u"##0.00"));
}

// Switches the current row in or out of the selection. Valor is kept equal to the sum of the
// debits whose numbers are in selecionados_, so the two must change together. Both outlive a
// change of period.
void T_frmFuncExt::dbGrid1DblClick()
{
    const int r = dbGrid1->currentIndex().row();
    const DataSet& m = extrato_.movimentos;
    if (r < 0 || r >= m.recordCount())
        return;
    const Currency debito = m.field(r, QStringLiteral("debito")).asCurrency();
    if (debito == Currency())
        return; // a settlement
    if (m.field(r, QStringLiteral("quitado")).asString() == QLatin1String("S")) {
        mensagem = QStringLiteral("Valor já quitado !");
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return;
    }
    const qint64 inc = m.field(r, QStringLiteral("inc")).asInteger();
    // A number not yet selected is added, a selected one removed. With Valor at 50.00, a debit of
    // 30.00 takes it to 80.00, and a second double click on the same row brings it back to 50.00.
    const bool marcar = !selecionados_.count(inc);
    if (marcar) {
        selecionados_.insert(inc);
        Valor += debito;
    } else {
        selecionados_.erase(inc);
        Valor -= debito;
    }
    mostrarSelecao();
    // The mark is written before recalculating, because the grid is filled from the statement that
    // CalculaExtrato reads again.
    funcionarios::gravarMarca(_dm11().ConnecDm11, inc, marcar);
    CalculaExtrato();
}

// Settles the selected vales after a confirmation. Answering no leaves the selection as it was.
void T_frmFuncExt::BitBtn1Click()
{
    if (Valor <= Currency() || selecionados_.empty()) {
        mensagem = QStringLiteral("Selecione um valor com click duplo !");
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Abater vale do funcionário ?"), u'Q', {mbSim, mbNao}))
        return;
    funcionarios::Abatimento a;
    a.filial = glb_filial;
    a.operador = glb_operador;
    a.funcionario = funcionario.inc;
    a.nome = funcionario.nome;
    a.horaEstacao = relogio::agora().time().toString(QStringLiteral("hh:mm:ss"));
    // The numbers of the vales are passed, not the total shown on the screen.
    a.vales.assign(selecionados_.begin(), selecionados_.end());
    try {
        funcionarios::abater(_dm11().ConnecDm11, a);
    } catch (const DbError& e) {
        // Settled or removed meanwhile: nothing was written; the selection starts again.
        mensagem = db::textoAoOperador(e);
        // An error with code 0 is shown with the kind 'C', other codes with 'E'.
        T_frmMensagens::Mensagem(mensagem, e.code() == 0 ? u'C' : u'E', {mbOk});
    }
    // Reached after success and after a DbError alike. The number set, the sum and its label are
    // reset together, then the statement is read again to show what the database now holds.
    selecionados_.clear();
    Valor = Currency();
    mostrarSelecao();
    ui::comErroMostrado([&] { CalculaExtrato(); });
}

// Prints the statement held in extrato_ without calculating it again; the names, the time and the
// footer texts are gathered here for the header.
void T_frmFuncExt::btImprimirClick()
{
    ui::comErroMostrado([&] {
        funcionarios::CabecalhoFuncionarios h;
        h.fantasia = vendedores::fantasia(_dm().ConnecDm, glb_filial);
        h.operador = glb_operador;
        h.agora = relogio::agora();
        h.rodapeTitulo = glb_titulo;
        h.rodapeVersao = glb_versao;
        comissao::visualizar(
            funcionarios::extratoFuncionario(h, funcionario.nome, txtDataI->date(), txtDataF->date(), extrato_), this);
    });
}

bool T_frmFuncExt::eventFilter(QObject* watched, QEvent* event)
{
    // On the grid, Enter and the space bar do what a double click does.
    if (watched == dbGrid1 && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            // Returning true afterwards consumes the key, so neither the grid nor the form's own
            // Enter handling acts on it as well.
            ui::comErroMostrado([&] { dbGrid1DblClick(); });
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}
