/*
 * Lays out one branch's sales of a day as an 80-column text report and drives the form that picks
 * the branch and the day. The print handler reads the balance and fills the header data,
 * relatorioBalancoDiario turns both into pages, and the result goes to mostrarRelatorio. The
 * unshown run for the daily closing fills the same two fields and calls the same handler. The
 * branch code travels as the first five characters of the combo's text, so that text must begin
 * with the code.
 */
#include "stock/screens/T_frmrelBalancoDiario.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "stock/RelatorioBalanco.h"
#include "stock/screens/ImpressaoBalanco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace estoque {

namespace {

constexpr unsigned condensadoDiario = report::Condensed;
const QString mascaraDiario = QStringLiteral("##,##0.00");

void cabecalhoDiario(report::TextReport& r, const CabecalhoBalancoDiario& c)
{
    r.print(1, 1, c.fantasia, report::Bold | report::Expanded);
    r.print(2, 1, QStringLiteral("BALANÇO DIÁRIO DO ESTOQUE PELA VENDA"), report::Bold);
    r.printRight(2, 80,
                 QStringLiteral("Data/hora:  ") + c.agora.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral(" - ") + c.agora.toString(QStringLiteral("hh:mm:ss")),
                 condensadoDiario);
    r.print(3, 1, QStringLiteral("Filial: ") + c.filial);
    r.printRight(3, 80, QStringLiteral("Usuario:") + c.operador);
    r.print(4, 1, QStringLiteral("Data do balanço: ") + c.data.toString(QStringLiteral("dd/MM/yyyy")));
    r.printRight(4, 80, QStringLiteral("Qtd.Atual corresponde a data e a hora do relatório e aos caixas encerrados"),
                 condensadoDiario);
    r.print(5, 1, QString(80, u'='));
    // The caption is longer than 80 characters and fits the page in condensed type. The values
    // below are placed by page columns (36 to 75), so a caption moved here needs its column moved
    // in relatorioBalancoDiario too.
    r.print(6, 1,
            QStringLiteral("[ PRODUTO                                                   ][Q.ANT.]  [Q.VEND] "
                           "[Q.REST + ] [Q.ENT + ][Tr.Ent + ][Tr.Sai - ]   [Q.ATUAL]"),
            condensadoDiario);
    r.print(7, 1, QString(80, u'='));
    r.setLine(8);
}

void rodapeDiario(report::TextReport& r, const CabecalhoBalancoDiario& c)
{
    r.print(63, 1, QStringLiteral("Ass. Estoquista:"));
    r.print(64, 1, QString(80, u'='));
    r.printRight(65, 80, QStringLiteral("Página: ") + QString::number(r.page()).rightJustified(3, u'0'));
    r.print(65, 1, c.rodape, condensadoDiario);
}

} // namespace

// The callbacks hold cab by reference, so pages have to be produced while the caller's cab lives;
// opening, page breaks and closing run before the return. Rows of one product must be adjacent in
// b.vendas: codes 1, 1, 2 put the totals on the second and third rows, while 1, 2, 1 would print
// product 1's totals twice.
report::TextReport relatorioBalancoDiario(const BalancoDiario& b, const CabecalhoBalancoDiario& cab)
{
    report::TextReport r;
    r.setTitle(QStringLiteral("Relatório de produtos Vendidos no período"));
    r.setHeader([&cab](report::TextReport& x) { cabecalhoDiario(x, cab); });
    r.setFooter([&cab](report::TextReport& x) { rodapeDiario(x, cab); });
    r.open();
    for (size_t i = 0; i < b.vendas.size(); ++i) {
        const LinhaVendaDia& v = b.vendas[i];
        // Checked before the row's line is taken, because the new page's header moves the current
        // line back to 8. "continua..." goes on the line the row would have used.
        if (r.line() > 59) {
            r.printRight(r.line(), 80, QStringLiteral("continua..."));
            r.newPage();
        }
        const int l = r.line();
        r.print(l, 2, v.codigo + QLatin1Char('-') + v.produto, condensadoDiario);
        r.printValue(l, 36, mascaraDiario, v.anterior, condensadoDiario);
        r.printValue(l, 42, mascaraDiario, v.quantidade, condensadoDiario);
        r.printValue(l, 48, mascaraDiario, v.atualizada, condensadoDiario);
        // The product's last line carries its day's movements and its stock now.
        if (i + 1 == b.vendas.size() || b.vendas[i + 1].codigo != v.codigo) {
            // Pairs a map of sums by product code with its print column. A product missing from a
            // map leaves that column blank instead of printing a zero.
            const std::pair<const QHash<QString, Currency>*, int> somas[] = {
                {&b.entradas, 54}, {&b.transfEntradas, 60}, {&b.transfSaidas, 66}};
            for (const auto& [mapa, coluna] : somas)
                if (mapa->contains(v.codigo))
                    r.printValue(l, coluna, mascaraDiario, mapa->value(v.codigo), condensadoDiario);
            r.printValue(l, 75, mascaraDiario, v.atual, condensadoDiario | report::Bold);
        }
        r.nextLine();
    }
    r.close();
    return r;
}

// The form is not shown, so FormShow does not fill the combo or set the date. The one item added
// becomes the combo's current text; filial therefore serves as the header's branch text and, cut
// to five characters, as the code read.
void imprimirBalancoDiario(QWidget* dono, const QString& filial, const QDate& data)
{
    T_frmrelBalancoDiario f(dono);
    f.cboFilial->addItem(filial);
    f.dtData->setDate(data);
    f.btimprimirClick();
}

} // namespace estoque

T_frmrelBalancoDiario::T_frmrelBalancoDiario(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Balanço Diário de estoque"));
    setObjectName(QStringLiteral("T_frmrelBalancoDiario"));
    auto* g = new QGridLayout(this);
    g->addWidget(rotuloTitulo(QStringLiteral("Balanço Diário de estoque"), this), 0, 0, 1, 3);
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setMinimumWidth(260);
    dtData = new QDateEdit(this);
    dtData->setObjectName(QStringLiteral("dtData"));
    dtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtData->setCalendarPopup(true);
    btimprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 1, 0);
    g->addWidget(cboFilial, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Data:"), this), 2, 0);
    g->addWidget(dtData, 2, 1);
    g->addWidget(btimprimir, 3, 1);
    g->addWidget(btsair, 3, 2);
    cboFilial->installEventFilter(this);
    connect(btimprimir, &QPushButton::clicked, this, &T_frmrelBalancoDiario::btimprimirClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
}

// The list is filled before the workstation's branch is looked up in it; when that branch is not
// found, the selection stays where it was. The focus comes last: should it trigger another reading
// of the branches, cboFilialEnter keeps the selection.
void T_frmrelBalancoDiario::FormShow()
{
    dtData->setDate(glb_data);
    cboFilialEnter();
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).left(5) == glb_filial)
            cboFilial->setCurrentIndex(i);
    cboFilial->setFocus();
}

// Rereads the branches, the whole table or just the operator's own according to
// acessaTodasFiliais. The selected code is saved first because clear() drops the selection, then
// it is found again by its first five characters.
void T_frmrelBalancoDiario::cboFilialEnter()
{
    const QString atual = cboFilial->currentText().left(5);
    DataSet d;
    ui::comErroMostrado([&] {
        d = estoque::acessaTodasFiliais(_dm().ConnecDm, glb_operador)
                ? _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais order by "
                                                       "codigofilial"))
                : _dm().ConnecDm.select(QStringLiteral("select codigofilial, descricao from filiais where "
                                                       "codigofilial = :f order by codigofilial"),
                                        {{QStringLiteral("f"), glb_filial}});
    });
    cboFilial->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QStringLiteral(" - ") +
                           d.field(i, QStringLiteral("descricao")).asString());
    for (int i = 0; i < cboFilial->count(); ++i)
        if (cboFilial->itemText(i).left(5) == atual)
            cboFilial->setCurrentIndex(i);
}

bool T_frmrelBalancoDiario::eventFilter(QObject* watched, QEvent* event)
{
    // The event goes on to the base class even after the reread, so the combo still receives its
    // focus.
    if (watched == cboFilial && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboFilialEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmrelBalancoDiario::btimprimirClick()
{
    const QString filial = cboFilial->currentText().left(5);
    estoque::BalancoDiario b;
    estoque::CabecalhoBalancoDiario cab;
    // Both reads share one error block, so a failure in either ends the handler before a preview
    // opens. The trade name in the heading is that of the workstation's branch (glb_filial), not
    // of the branch chosen.
    if (!ui::comErroMostrado([&] {
            b = estoque::lerBalancoDiario(_dm().ConnecDm, filial, dtData->date());
            cab.fantasia = estoque::fantasiaDaFilial(_dm().ConnecDm, glb_filial);
        }))
        return;
    cab.filial = cboFilial->currentText();
    cab.operador = glb_operador;
    cab.data = dtData->date();
    cab.agora = relogio::agora();
    cab.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    estoque::mostrarRelatorio(this, estoque::relatorioBalancoDiario(b, cab));
}
