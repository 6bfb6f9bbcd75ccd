/*
 * Asks for a due-date period and a branch, then turns the instalments found into a text report and
 * opens it in the preview. FormShow checks the right, proposes the dates and fills the branch
 * combo; btImprimirClick reads those fields back, runs the queries, completes the report header
 * and hands the finished document to the preview window. Database work runs inside
 * ui::comErroMostrado, and a false result stops the step that depended on it.
 */
#include "credit/screens/T_frmExtratoDiarioContasRec.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "credit/ExtratoDiario.h"
#include "credit/Recibo.h"
#include "credit/screens/ImpressaoExtratoDiario.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

T_frmExtratoDiarioContasRec::T_frmExtratoDiarioContasRec(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmExtratoDiarioContasRec"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Extrato diário de contas à receber"), this));
    auto* campos = new QFormLayout;
    txtDataI = new QDateEdit(this);
    txtDataI->setObjectName(QStringLiteral("txtDataI"));
    txtDataF = new QDateEdit(this);
    txtDataF->setObjectName(QStringLiteral("txtDataF"));
    for (QDateEdit* d : {txtDataI, txtDataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    campos->addRow(QStringLiteral("Data inicial"), txtDataI);
    campos->addRow(QStringLiteral("Data final"), txtDataF);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    campos->addRow(QStringLiteral("Filial:"), cboFilial);
    raiz->addLayout(campos);
    pnlAguarde = new QLabel(QStringLiteral("Aguarde... processando...."), this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);
    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Sair"));
    botoes->addWidget(btImprimir);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { reject(); });
}

void T_frmExtratoDiarioContasRec::FormShow()
{
    // Without the right the method ends here with the print button disabled, before the dates are
    // set and the branches are read, so the form opens but has nothing to run.
    if (!acesso::temDireito(QStringLiteral("relreceberanalcli"))) {
        btImprimir->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), QLatin1Char('C'), {mbOk});
        return;
    }
    txtDataI->setDate(glb_data);
    // The proposed period runs from glb_data to 30 days later: starting on 10 March it ends on 9
    // April.
    txtDataF->setDate(glb_data.addDays(30));
    DataSet f;
    if (ui::comErroMostrado([&] {
            f = _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        })) {
        cboFilial->clear();
        // An item shows code and description but carries the code alone as its data, for example
        // "1 Centro" with data "1". btImprimirClick filters by that data, so the two must stay in
        // step.
        for (int i = 0; i < f.recordCount(); ++i)
            cboFilial->addItem(f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                                   f.field(i, QStringLiteral("descricao")).asString(),
                               f.field(i, QStringLiteral("codigofilial")).asString());
        cboFilial->setCurrentIndex(0);
    }
    txtDataI->setFocus();
}

void T_frmExtratoDiarioContasRec::btImprimirClick()
{
    // The branch is the chosen item's own code, never the typed text.
    const QString filial = cboFilial->currentData().toString();
    DataSet linhas;
    credito::CabecalhoExtratoDiario cab;
    pnlAguarde->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Both reads share one guarded block, so a failure in either leaves ok false and nothing is
    // printed. The trade name is read for glb_filial, while the instalments are read for the
    // branch picked in the combo.
    const bool ok = ui::comErroMostrado([&] {
        linhas = credito::extratoDiario(_dm().ConnecDm, filial, txtDataI->date(), txtDataF->date());
        cab.fantasia = credito::empresa(_dm().ConnecDm, glb_filial).fantasia;
    });
    // Cursor and label are put back before the early return below; otherwise a failed or empty
    // query would leave the window in its waiting state.
    QApplication::restoreOverrideCursor();
    pnlAguarde->hide();
    if (!ok || linhas.isEmpty())
        return;
    cab.operador = glb_operador;
    cab.filial = filial;
    cab.titulo = glb_titulo;
    cab.versao = glb_versao;
    cab.inicio = txtDataI->date();
    cab.fim = txtDataF->date();
    cab.hoje = glb_data;
    cab.hora = QTime::currentTime();
    report::TextReport r(80, 66);
    // The report must be filled before r.document() is taken for the preview.
    credito::imprimirExtratoDiario(r, linhas, cab);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de impressão"), this);
}
