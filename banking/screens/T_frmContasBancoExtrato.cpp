/*
 * Shows one bank account's movements over a period with their totals, deletes a chosen movement
 * and lays the statement out for printing. CalculaExtrato fills extrato_ through
 * banking::extrato::calcular, and the grid, the total labels, the deletion and the printout all
 * work from that one result. The opener has to set conta before the form is shown, because
 * FormShow runs the first calculation at once. A deletion ends in a new calculation, so rows and
 * totals change together. relatorioExtrato stands apart from the form: it gets its data as
 * arguments and touches no widget.
 */
#include "banking/screens/T_frmContasBancoExtrato.h"

#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/Relatorios.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace banking {

report::TextReport relatorioExtrato(const extrato::Extrato& e, const ContaBancaria& k, const QDate& inicio,
                                    const QDate& fim, const CabecalhoRelatorio& c)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Extrato bancário"));
    // One instant serves the whole report, so its date and time agree and do not move from page to
    // page. A caller that fills c.agora fixes that instant; an invalid one falls back to the
    // clock.
    const QDateTime agora = c.agora.isValid() ? c.agora : QDateTime::currentDateTime();
    const QString dmy = QStringLiteral("dd/MM/yyyy");
    // Capturing by value copies the account, the period and the heading data into the closure,
    // even though k and c are references here. The closure therefore stays valid when the report
    // is returned and the caller's objects are gone.
    r.setHeader([=](report::TextReport& rep) {
        rep.print(1, 1, c.fantasia, report::Bold | report::Expanded);
        rep.print(2, 1, QStringLiteral("EXTRATO BANCÁRIO - ") + k.banco, report::Bold);
        rep.printRight(2, 80, QStringLiteral("Data: ") + agora.date().toString(dmy));
        rep.print(3, 1,
                  QStringLiteral("Agência :") + k.agencia + QStringLiteral(" Conta ") + k.tipo + QStringLiteral(" :") +
                      k.conta);
        rep.printRight(3, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
        rep.print(4, 1, QStringLiteral("Período :") + inicio.toString(dmy) + QStringLiteral(" a ") + fim.toString(dmy));
        rep.printRight(4, 80, QStringLiteral("Op.:") + c.operador);
        rep.print(5, 1, QString(80, QLatin1Char('=')));
        // The column heading is longer than 80 characters, so it is set in 12 pitch, where more
        // characters fit the width of the rules above and below it.
        rep.print(6, 1,
                  QStringLiteral("[  DATA    ][ N.CHEQUE ][HISTÓRICO                            ] [DÉBITO (-)] "
                                 "[CRÉDITO(+)] [TIPO]"),
                  report::Bold | report::Pitch12);
        rep.print(7, 1, QString(80, QLatin1Char('=')));
        rep.setLine(8);
    });
    r.setFooter([c](report::TextReport& rep) {
        rep.print(63, 1, QString(80, QLatin1Char('=')));
        // The number is padded to three digits: page 7 prints as 007 and page 12 as 012.
        rep.printRight(64, 80, QStringLiteral("Página: ") + QString::number(rep.page()).rightJustified(3, u'0'));
        rep.print(64, 1, c.titulo + QStringLiteral(" - ") + c.versao, report::Condensed);
    });
    r.open();
    const DataSet& d = e.movimentos;
    const unsigned s12 = report::Pitch12;
    for (int i = 0; i < d.recordCount(); ++i) {
        if (r.line() > 60)
            r.newPage();
        const int l = r.line();
        r.printRight(l, 10, d.field(i, QStringLiteral("data")).asDate().toString(dmy), s12);
        r.printRight(l, 15, d.field(i, QStringLiteral("cheque")).asString(), s12);
        r.print(l, 20, d.field(i, QStringLiteral("historico")).asString(), report::Condensed);
        r.printValue(l, 54, QStringLiteral("##0.00"), d.field(i, QStringLiteral("valordebito")).asCurrency(), s12);
        r.printValue(l, 65, QStringLiteral("##0.00"), d.field(i, QStringLiteral("valorcredito")).asCurrency(), s12);
        // Only the exact text "credito" gives C; whatever else the column holds prints as D.
        r.print(l, 78,
                d.field(i, QStringLiteral("movimento")).asString() == QLatin1String("credito") ? QStringLiteral("C")
                                                                                               : QStringLiteral("D"));
        r.nextLine();
    }
    if (r.line() > 59)
        r.newPage();
    r.print(r.line(), 1, QString(80, QLatin1Char('-')));
    const QString m = QStringLiteral("###,###,##0.00");
    const std::pair<const char*, Currency> totais[] = {
        {"Saldo Anterior(+) ==> ", e.saldoAnterior}, {"Total Debito  (-) ==> ", e.debitos},
        {"Total Crédito (+) ==> ", e.creditos},      {"Limite        (+) ==> ", e.limite},
        {"Saldo Real        ==> ", e.saldoFinal},    {"Saldo Atual       ==> ", e.saldoReal}};
    for (const auto& [rotulo, valor] : totais) {
        r.nextLine();
        // The labels are narrow UTF-8 literals and one of them has an accent, hence fromUtf8;
        // reading them as Latin-1 would turn the accented letter into two characters.
        r.print(r.line(), 2, QString::fromUtf8(rotulo), report::Bold);
        r.printValue(r.line(), 25, m, valor, report::Bold);
    }
    r.close();
    return r;
}

} // namespace banking

namespace {
QLabel* valorRotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(QStringLiteral("0.00"), pai);
    l->setObjectName(QLatin1String(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}
QString dinheiro(const Currency& v)
{
    return v.format(u"###,###,##0.00").trimmed();
}
} // namespace

// Builds the widgets and connects them without touching the database: conta is still empty at this
// point, so the first query waits for FormShow.
T_frmContasBancoExtrato::T_frmContasBancoExtrato(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net - Extrato de conta bancária"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Extrato de contas bancárias"), this));

    auto* periodo = new QGroupBox(QStringLiteral("Selecionar Período"), this);
    auto* hp = new QHBoxLayout(periodo);
    txtDatai = new QDateEdit(periodo);
    txtDatai->setObjectName(QStringLiteral("txtDatai"));
    TxtDataf = new QDateEdit(periodo);
    TxtDataf->setObjectName(QStringLiteral("TxtDataf"));
    for (QDateEdit* d : {txtDatai, TxtDataf}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    SpeedButton1 = botaoNomeado(periodo, "SpeedButton1", QStringLiteral("&Procurar"));
    SpeedButton1->setToolTip(QStringLiteral("procurar"));
    hp->addWidget(new QLabel(QStringLiteral("Data Inicial"), periodo));
    hp->addWidget(txtDatai);
    hp->addWidget(new QLabel(QStringLiteral("Data Final"), periodo));
    hp->addWidget(TxtDataf);
    hp->addWidget(SpeedButton1);
    hp->addStretch(1);
    raiz->addWidget(periodo);

    lbltitulo = new QLabel(this);
    lbltitulo->setObjectName(QStringLiteral("lbltitulo"));
    raiz->addWidget(lbltitulo);

    dbGridExtrato = new QTableView(this);
    dbGridExtrato->setObjectName(QStringLiteral("dbGridExtrato"));
    modelo_ = new DataSetModel(this);
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    modelo_->setColumns({{QStringLiteral("data"), QStringLiteral("Data")},
                         {QStringLiteral("movimento"), QStringLiteral("Movimento")},
                         {QStringLiteral("valorcredito"), QStringLiteral("Crédito R$"), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("valordebito"), QStringLiteral("Débito R$"), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("cheque"), QStringLiteral("cheque")},
                         {QStringLiteral("historico"), QStringLiteral("Histórico")},
                         {QStringLiteral("operador"), QStringLiteral("operador")},
                         {QStringLiteral("data"), QStringLiteral("data")}});
    banking::prepararGrade(dbGridExtrato, modelo_);
    dbGridExtrato->setMinimumSize(760, 300);
    dbGridExtrato->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu copies the enabled state of btExcluir each time it opens, so the right checked in
    // FormShow governs both ways to delete. The button is created further down, which does no harm
    // because the lambda reads the member only on a right click. The point arrives in viewport
    // coordinates and is mapped from there.
    connect(dbGridExtrato, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        QMenu m(this);
        m.addAction(QStringLiteral("excluir"), this, &T_frmContasBancoExtrato::btExcluirClick)
            ->setEnabled(btExcluir->isEnabled());
        m.exec(dbGridExtrato->viewport()->mapToGlobal(p));
    });
    raiz->addWidget(dbGridExtrato, 1);

    auto* totais = new QGridLayout;
    lblSaldoAnt = valorRotulo(this, "lblSaldoAnt");
    lblEntrada = valorRotulo(this, "lblEntrada");
    lblSaida = valorRotulo(this, "lblSaida");
    lblSoma = valorRotulo(this, "lblSoma");
    lblLimite = valorRotulo(this, "lblLimite");
    lblSaldo = valorRotulo(this, "lblSaldo");
    const std::pair<const char*, QLabel*> campos[] = {
        {"Saldo Anterior :", lblSaldoAnt}, {"Créditos :", lblEntrada}, {"Débitos:", lblSaida},
        {"Saldo final :", lblSoma},        {"Limite :", lblLimite},    {"Saldo real :", lblSaldo}};
    // Three label and value pairs go on each row. For i = 4, "Limite :", the row is 4 / 3 = 1, the
    // label takes column (4 % 3) * 2 = 2 and the value column 3.
    for (int i = 0; i < 6; ++i) {
        totais->addWidget(new QLabel(QString::fromUtf8(campos[i].first), this), i / 3, (i % 3) * 2);
        totais->addWidget(campos[i].second, i / 3, (i % 3) * 2 + 1);
    }
    raiz->addLayout(totais);

    auto* barra = new QHBoxLayout;
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("&Imprimir"));
    btExcluir = botaoNomeado(this, "btExcluir", QStringLiteral("E&xcluir"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    barra->addStretch(1);
    barra->addWidget(BitBtn2);
    barra->addWidget(btExcluir);
    barra->addWidget(btFechar);
    raiz->addLayout(barra);

    connect(SpeedButton1, &QPushButton::clicked, this, &T_frmContasBancoExtrato::CalculaExtrato);
    connect(BitBtn2, &QPushButton::clicked, this, &T_frmContasBancoExtrato::ImprimirExtrato);
    connect(btExcluir, &QPushButton::clicked, this, &T_frmContasBancoExtrato::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The period starts as today alone. It is set here and not in FormShow, so an opener may
    // change the dates before showing the form and the first calculation will use them.
    const QDate hoje = QDate::currentDate();
    txtDatai->setDate(hoje);
    TxtDataf->setDate(hoje);
}

// pode starts false and stays so when the rights query fails, so an error leaves the deletion
// disabled. The statement is calculated either way: viewing does not depend on this right.
void T_frmContasBancoExtrato::FormShow()
{
    bool pode = false;
    ui::comErroMostrado([&] { pode = banking::podeLancar(_dm4().ConnecDm4, glb_operador); });
    btExcluir->setEnabled(pode);
    CalculaExtrato();
    dbGridExtrato->setFocus();
}

// Reads the period from the date fields and the account from conta. extrato_ is assigned only when
// calcular returns, so after a database error the previous rows and totals stay on screen together
// and still match each other.
void T_frmContasBancoExtrato::CalculaExtrato()
{
    lbltitulo->setText(QStringLiteral("Extrato ") + conta.banco + QStringLiteral(" Agencia: ") + conta.agencia +
                       QStringLiteral(" conta ") + conta.tipo + QStringLiteral(" : ") + conta.conta);
    try {
        extrato_ =
            banking::extrato::calcular(_dm4().ConnecDm4, conta.conta, txtDatai->date(), TxtDataf->date(), conta.limite,
                                       conta.codigobanco);
    } catch (const DbError& e) {
        banking::aviso(QStringLiteral("erro no sql ! verifique!!") + db::textoAoOperador(e), u'E');
        return;
    }
    modelo_->setDataSet(extrato_.movimentos);
    // Gives the deletion a row to work on without a click first; an empty statement has no row to
    // select.
    if (modelo_->rowCount() > 0)
        dbGridExtrato->selectRow(0);
    lblSaldoAnt->setText(dinheiro(extrato_.saldoAnterior));
    lblEntrada->setText(dinheiro(extrato_.creditos));
    lblSaida->setText(dinheiro(extrato_.debitos));
    lblSoma->setText(dinheiro(extrato_.saldoFinal));
    lblLimite->setText(dinheiro(extrato_.limite));
    lblSaldo->setText(dinheiro(extrato_.saldoReal));
}

// Checks twice: verificar judges the row already loaded, before the operator is asked, and excluir
// can still refuse when it runs against the database.
void T_frmContasBancoExtrato::btExcluirClick()
{
    if (!btExcluir->isEnabled())
        return;
    namespace ex = banking::extrato;
    // The grid row doubles as the record index in extrato_.movimentos, so the view has to keep the
    // data set's order; sorting the grid alone would delete another movement. With no current row
    // the index is -1, and it is left to verificar to refuse it.
    const int linha = dbGridExtrato->currentIndex().isValid() ? dbGridExtrato->currentIndex().row() : -1;
    const ex::Recusa r = ex::verificar(extrato_.movimentos, linha, glb_data);
    if (r != ex::Recusa::Nenhuma) {
        banking::aviso(ex::mensagem(r), r == ex::Recusa::OutroDia ? u'C' : u'E');
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja excluir este lançamento ?"), u'Q', {mbSim, mbNao}))
        return;
    // The movement is identified by its inc from here on, since a row number means nothing to the
    // database.
    const qint64 inc = extrato_.movimentos.field(linha, QStringLiteral("inc")).asInteger();
    ex::Recusa feito = ex::Recusa::Nenhuma;
    // An exception has already been shown by the wrapper, and the statement is left as it was. A
    // refusal is no exception: it comes back in feito.
    if (!ui::comErroMostrado([&] { feito = ex::excluir(_dm4().ConnecDm4, sessaoAtual(), inc); }))
        return;
    if (feito != ex::Recusa::Nenhuma)
        banking::aviso(ex::mensagem(feito), feito == ex::Recusa::NaoExiste ? u'E' : u'C');
    // Runs after a refusal too, so a movement that no longer exists disappears from the grid.
    CalculaExtrato();
}

// Prints the result already held in extrato_ and runs no statement query of its own.
void T_frmContasBancoExtrato::ImprimirExtrato()
{
    const banking::CabecalhoRelatorio c = banking::cabecalhoDaSessao();
    const report::TextReport rel = banking::relatorioExtrato(extrato_, conta, txtDatai->date(), TxtDataf->date(), c);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(rel.document(), o);
}
