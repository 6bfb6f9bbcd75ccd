/*
 * Lets the operator pick a branch, a period and an order, then prints the stock corrections that
 * match as an 80-column text report. The form's first display checks the right, sets both dates to
 * glb_data and selects the operator's own branch. Printing runs montarRelatorio, which queries the
 * rows and fills the heading, and relatorioAcerto lays them out page by page. The layout depends
 * only on the data set and heading it is given, so the form's state reaches it through
 * CabecalhoAcerto alone. Database work started by the form's events runs inside comErroMostrado,
 * and a failure ends that event early.
 */
#include "stock/screens/T_frmRelAcertoProd.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/Acerto.h"
#include "stock/BalancoDiario.h"
#include "stock/RelatorioBalanco.h"
#include "stock/screens/ImpressaoBalanco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace estoque {

namespace {

constexpr unsigned condensadoAcerto = report::Condensed;

void cabecalhoAcerto(report::TextReport& r, const CabecalhoAcerto& c)
{
    const QString dma = QStringLiteral("dd/MM/yyyy");
    r.print(1, 1, c.fantasia, report::Bold | report::Expanded);
    r.print(2, 1, QStringLiteral("Relatório de Acerto do Estoque"), report::Bold);
    r.print(3, 1, QStringLiteral("Operador:") + c.operador);
    r.printRight(3, 80, QStringLiteral("Data:  ") + c.data.toString(dma));
    r.print(4, 1, QStringLiteral("Filial :") + c.filial);
    r.printRight(4, 80, QStringLiteral("Hora:   ") + c.agora.toString(QStringLiteral("hh:mm:ss")));
    r.print(5, 1,
            QStringLiteral("Período:") + c.inicial.toString(dma) + QStringLiteral(" até ") + c.final.toString(dma));
    r.print(6, 1, QString(80, u'='));
    // The captions are longer than the 80-column rules around them, so they need the smaller pitch
    // to fit the same width.
    r.print(7, 1,
            QStringLiteral("[  COD.   ][ DESCRIÇÃO               ] [ ANT ] [ NOVA ] [ DIF. ][DATA/HORA     ]"
                           "[USUARIO      ]"),
            report::Bold | report::Pitch12);
    r.print(8, 1, QString(80, u'='));
    r.setLine(9);
}

void rodapeAcerto(report::TextReport& r)
{
    r.print(63, 1, QString(80, u'='));
    // Page 7 prints as "007"; a number above 999 is not cut, it just takes more room to the left.
    r.printRight(64, 80, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, u'0'));
}

// A row due past line 61: "continua..." on the current line and a new page.
void quebrarAcerto(report::TextReport& r)
{
    if (r.line() > 61) {
        r.print(r.line(), 50, QStringLiteral("continua..."));
        r.newPage();
    }
}

} // namespace

report::TextReport relatorioAcerto(const DataSet& d, const CabecalhoAcerto& cab)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de acerto de estoque"));
    // The heading is captured by value because the report is returned and may outlive the caller's
    // cab. Header and footer are set before open so that the first page has them too.
    r.setHeader([cab](report::TextReport& x) { cabecalhoAcerto(x, cab); });
    r.setFooter(&rodapeAcerto);
    r.open();
    for (int i = 0; i < d.recordCount(); ++i) {
        // The break comes before the line is read: it may move the report to a new page, and a
        // line number taken earlier would be stale.
        quebrarAcerto(r);
        const int l = r.line();
        const auto f = [&](const char* campo) { return d.field(i, QLatin1String(campo)); };
        r.print(l, 2, f("codigo").asString(), condensadoAcerto);
        // Thirty characters from column 10 would reach column 39 at normal width and run into the
        // quantity at 35; condensed type keeps them clear of it.
        r.print(l, 10, f("descricao").asString().left(30), condensadoAcerto);
        r.print(l, 35, f("qtdanterior").asString());
        r.print(l, 41, f("qtdnova").asString());
        r.print(l, 49, f("diferenca").asString());
        // Date, separator and an eight-character time make 21 characters, set to end at column 67
        // so that the user can start at 69. Cutting the time at eight drops whatever follows
        // hh:mm:ss.
        r.printRight(l, 67,
                     f("data").asDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                         f("hora").asString().left(8),
                     condensadoAcerto);
        r.print(l, 69, f("usuario").asString().left(10), condensadoAcerto);
        r.nextLine();
    }
    quebrarAcerto(r);
    r.print(r.line(), 1, QStringLiteral("final da impressão").leftJustified(80, u'-'));
    r.close();
    return r;
}

} // namespace estoque

T_frmRelAcertoProd::T_frmRelAcertoProd(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Relatório de acerto de estoque"));
    setObjectName(QStringLiteral("T_frmRelAcertoProd"));
    auto* g = new QGridLayout(this);
    g->addWidget(rotuloTitulo(QStringLiteral("Relatório de acerto de estoque"), this), 0, 0, 1, 4);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(260);
    g->addWidget(new QLabel(QStringLiteral("Selecione a filial :"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1, 1, 3);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* p = new QHBoxLayout(periodo);
    dtInicio = new QDateEdit(periodo);
    dtFim = new QDateEdit(periodo);
    dtInicio->setObjectName(QStringLiteral("dtInicio"));
    dtFim->setObjectName(QStringLiteral("dtFim"));
    for (QDateEdit* d : {dtInicio, dtFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    p->addWidget(new QLabel(QStringLiteral("Inicio:"), periodo));
    p->addWidget(dtInicio);
    p->addWidget(new QLabel(QStringLiteral("Fim:"), periodo));
    p->addWidget(dtFim);
    g->addWidget(periodo, 2, 0, 1, 4);

    auto* ordem = new QGroupBox(QStringLiteral("Ordem do relatório"), this);
    auto* o = new QHBoxLayout(ordem);
    // Both buttons share the group box as parent, which makes them exclude each other.
    rdProdutos = new QRadioButton(QStringLiteral("Produtos"), ordem);
    rdData = new QRadioButton(QStringLiteral("Data"), ordem);
    rdProdutos->setChecked(true);
    o->addWidget(rdProdutos, 0, Qt::AlignLeft);
    o->addWidget(rdData, 0, Qt::AlignLeft);
    o->addStretch(1);
    g->addWidget(ordem, 3, 0, 1, 4);

    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    btFechar->setObjectName(QStringLiteral("btFechar"));
    g->addWidget(btImprimir, 4, 2);
    g->addWidget(btFechar, 4, 3);
    cboFilial->installEventFilter(this);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelAcertoProd::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void T_frmRelAcertoProd::FormShow()
{
    // Without the right, the button is disabled and the method returns before the dates and branch
    // list are filled.
    if (!acesso::temDireito(QStringLiteral("estacerto"))) {
        btImprimir->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Acesso negado !"), u'E', {mbOk});
        return;
    }
    dtInicio->setDate(glb_data);
    dtFim->setDate(glb_data);
    cboFilialEnter();
    // Items are matched by their first five characters, the branch code. This must follow
    // cboFilialEnter, since the list is empty until then.
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).left(5) == glb_filial)
            cboFilial->setCurrentIndex(i);
    cboFilial->setFocus();
}

// Reloads the branches while keeping the current choice. The list is read into a local first, so a
// failed query leaves the old items in place. If the earlier text is no longer offered, the combo
// box stays on the first new item.
void T_frmRelAcertoProd::cboFilialEnter()
{
    const QString atual = cboFilial->currentText();
    QStringList itens;
    if (!ui::comErroMostrado([&] {
            itens = estoque::itensFilialAcerto(_dm().ConnecDm,
                                               estoque::acessaTodasFiliais(_dm().ConnecDm, glb_operador), glb_filial);
        }))
        return;
    cboFilial->clear();
    cboFilial->addItems(itens);
    const int i = cboFilial->findText(atual);
    if (i >= 0)
        cboFilial->setCurrentIndex(i);
}

bool T_frmRelAcertoProd::eventFilter(QObject* watched, QEvent* event)
{
    // The list is refreshed when focus arrives in a way focoEntreCampos accepts. The event still
    // goes on to the base class, so the combo box handles its focus as usual.
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

// Errors are not caught here; they pass to the caller, and btImprimirClick shows them.
report::TextReport T_frmRelAcertoProd::montarRelatorio()
{
    Connection& c = _dm().ConnecDm;
    const QString filial =
        estoque::filialDoRelatorio(cboFilial->currentText(), estoque::acessaTodasFiliais(c, glb_operador), glb_filial);
    const DataSet d = estoque::linhasRelatorioAcerto(c, filial, dtInicio->date(), dtFim->date(),
                                                     rdData->isChecked() ? estoque::OrdemAcerto::Data
                                                                         : estoque::OrdemAcerto::Produtos);
    estoque::CabecalhoAcerto cab;
    // The title carries the name of the operator's own branch, glb_filial, even when the rows
    // belong to another; the chosen one appears in cab.filial.
    cab.fantasia = estoque::fantasiaDaFilial(c, glb_filial);
    cab.operador = glb_operador;
    cab.data = glb_data;
    // Read once per report, so each page heading shows the same time.
    cab.agora = relogio::agora();
    cab.filial = cboFilial->currentText();
    cab.inicial = dtInicio->date();
    cab.final = dtFim->date();
    return estoque::relatorioAcerto(d, cab);
}

void T_frmRelAcertoProd::btImprimirClick()
{
    // Declared outside the lambda so that the finished report survives it; on an error nothing is
    // displayed.
    report::TextReport r;
    if (!ui::comErroMostrado([&] { r = montarRelatorio(); }))
        return;
    estoque::mostrarRelatorio(this, r);
}
