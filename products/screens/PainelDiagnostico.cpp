/*
 * Calculates the stock totals for the register's current filter and branch, shows them in a panel
 * and prints them as a one-page report. abrir checks the cost right, fills valores and the labels,
 * and must succeed before the figures mean anything. btImprimirClick reuses those stored figures,
 * adds the header data and hands the page drawn by imprimir to the preview window.
 */
#include "products/screens/PainelDiagnostico.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"
#include "platform/ui/Form.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_FrmProdutosEstoque.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString valorMoeda(Currency c)
{
    return c.format(u"###,##0.00");
}

} // namespace

PainelDiagnostico::PainelDiagnostico(T_FrmProdutos& registro) : QFrame(&registro), f_(registro)
{
    setObjectName(QStringLiteral("pnlDiagnostico"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    g->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Diagnóstico do estoque"), this), 0, 0, 1, 3);
    lblQuantidade = new QLabel(this);
    lblCustoFornecedor = new QLabel(this);
    lblCustoMedio = new QLabel(this);
    lblCustoFinal = new QLabel(this);
    lblValorVenda = new QLabel(this);
    const std::pair<const char*, QLabel*> linhas[] = {{"Quantidade de produtos:", lblQuantidade},
                                                      {"Custo do fornecedor :", lblCustoFornecedor},
                                                      {"Custo médio :", lblCustoMedio},
                                                      {"Custo final :", lblCustoFinal},
                                                      {"Valor de Venda :", lblValorVenda}};
    // Row 0 holds the title, so the five figures take rows 1 to 5 and i ends at 6, the row of the
    // two buttons.
    int i = 1;
    for (const auto& [t, l] : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(t), this), i, 0);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(l, i++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("* Soma de acordo com o filtro"), this), 1, 2);
    auto* nota = new QLabel(QStringLiteral("Somente produtos tipo 0 - Produtos. Soma do diagnóstico não inclui "
                                           "produtos vencidos"),
                            this);
    nota->setWordWrap(true);
    g->addWidget(nota, 2, 2, 2, 1);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    g->addWidget(btImprimir, i, 1);
    g->addWidget(btFechar, i, 2);
    connect(btFechar, &QPushButton::clicked, this, [this] {
        hide();
        f_.txtBuscaRapida->setFocus();
    });
    connect(btImprimir, &QPushButton::clicked, this, &PainelDiagnostico::btImprimirClick);
    // The panel stays hidden until abrir has figures to show.
    hide();
}

// The right is checked before anything is calculated, since the figures include costs. False means
// that the right was refused or the calculation failed, and in both cases the labels keep their
// former texts.
bool PainelDiagnostico::abrir()
{
    if (!acesso::temDireito(QStringLiteral("Estvercustos"))) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Acesso negado!\r\n\r\nOpção restrita para usuários com acesso aos custos!"), u'C', {mbOk});
        return false;
    }
    // Stays empty when the register's filter is off, so that the calculation can tell no filter
    // from a filter with default choices.
    std::optional<produtos::FiltroProdutos> filtro;
    if (f_.filtroActive)
        filtro = f_.filtroAtual;
    // valores is assigned once calcular has returned, so an error leaves the previous result
    // whole.
    if (!estoqueRegistro::comErroMostrado(
            [&] { valores = diagnostico::calcular(_dm().ConnecDm, filtro, f_.filialSelecionada()); }))
        return false;
    lblQuantidade->setText(valores.quantidade.format(u"#,##0.00"));
    lblCustoFornecedor->setText(valorMoeda(valores.custofornecedor));
    lblCustoMedio->setText(valorMoeda(valores.customedio));
    lblCustoFinal->setText(valorMoeda(valores.custo));
    lblValorVenda->setText(valorMoeda(valores.total));
    show();
    // The panel is a child laid over the register's other widgets, so it must be brought to the
    // front.
    raise();
    btFechar->setFocus();
    return true;
}

// Draws from its arguments alone, without reading globals or the panel's labels, so a page can be
// produced from fixed values and a fixed time.
void PainelDiagnostico::imprimir(report::TextReport& r, const diagnostico::Diagnostico& d,
                                 const QString& quantidadeTexto, const QString& fantasia, const QString& operador,
                                 const QDateTime& agora, const QString& titulo, const QString& versao)
{
    r.setTitle(QStringLiteral("Relatório de Diagnóstico de estoque"));
    r.setFooter([titulo, versao](report::TextReport& t) {
        t.print(60, 1, QString(80, QLatin1Char('=')));
        t.printRight(61, 80, titulo + QStringLiteral(" - ") + versao, report::Condensed);
    });
    r.open();
    r.print(1, 1, fantasia, report::Bold | report::Expanded);
    r.printRight(1, 80, QStringLiteral("Data:  ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    r.print(2, 1, QStringLiteral("Diagnóstico de estoque"), report::Bold);
    r.printRight(2, 80, QStringLiteral("Hora:   ") + agora.time().toString(QStringLiteral("hh:mm:ss")));
    r.printRight(3, 80, QStringLiteral("Op.:") + operador);
    r.print(4, 1, QString(79, QLatin1Char('=')));
    r.print(6, 1, QStringLiteral("Quantidade de Produtos:  ") + quantidadeTexto);
    const std::pair<const char*, Currency> linhas[] = {{"Custo do for. :", d.custofornecedor},
                                                       {"Custo Médio   :", d.customedio},
                                                       {"Qusto Final   :", d.custo},
                                                       {"Valor de venda:  ", d.total}};
    int linha = 7;
    for (const auto& [rotulo, valor] : linhas) {
        r.print(linha, 1, QString::fromUtf8(rotulo));
        r.print(linha, 20, QStringLiteral("R$") + valorMoeda(valor).trimmed());
        ++linha;
    }
    r.close();
}

// Prints the figures of the last successful abrir without recalculating, so the paper matches the
// panel even if the stock or the filter has changed since. The date and time printed are those of
// the printing, not of the calculation.
void PainelDiagnostico::btImprimirClick()
{
    report::TextReport r;
    QString fantasia;
    // The result is ignored on purpose of continuing: if the branch name cannot be read, the error
    // is shown and the report goes out with that text blank.
    estoqueRegistro::comErroMostrado([&] {
        fantasia = _dm()
                       .ConnecDm
                       .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                               {{QStringLiteral("f"), glb_filial}})
                       .toString();
    });
    // The quantity is passed as the label's text, so it prints exactly as shown. imprimir also
    // closes the report, which has to happen before its document is previewed.
    imprimir(r, valores, lblQuantidade->text(), fantasia, glb_operador, relogio::agora(), glb_titulo, glb_versao);
    report::PrintOptions opcoes = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), opcoes, QStringLiteral("Prévia de Impressão"), &f_);
}
