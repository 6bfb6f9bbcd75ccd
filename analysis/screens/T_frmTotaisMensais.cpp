/*
 * Shows one year's open amounts by month for the kind of money given to the constructor, and
 * prints them. FormShow() runs at the first display and lets the user's right decide whether
 * processing is possible. processar() queries the twelve sums, keeps them in meses_ and total_,
 * fills the grid and, for payables, the bars, and then enables printing. btImprimirClick() reads
 * the grid's text back instead of querying again, so the page shows the last processed year even
 * if txtAno has changed since.
 */
#include "analysis/screens/T_frmTotaisMensais.h"

#include "analysis/screens/GradeMensal.h"
#include "analysis/screens/MolduraRelatorio.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/chart/Grafico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace gerencial;

namespace {

// Both title tables are indexed by int(TotaisDoMes), so their order has to follow the enumerators'
// values.
const char* const titulos[] = {"Cheques a Receber - Mensal", "Cartões a Receber - Mensal", "Contas a Pagar - Mensal"};
const char* const titulosRelatorio[] = {"Relatório de Cheques a receber - Mensal",
                                        "Relatório de Cartões a receber - Mensal",
                                        "Relatório de Contas a Pagar - Mensal"};

} // namespace

T_frmTotaisMensais::T_frmTotaisMensais(TotaisDoMes tipo, QWidget* parent) : ui::Form(parent), tipo_(tipo)
{
    // Only payables gets the chart and its button. For cheques and cards btGraficos and Grafico
    // keep their null defaults, which processar() and btGraficosClick() test before using them.
    const bool pagar = tipo == TotaisDoMes::ContasPagar;
    setWindowTitle(QString::fromUtf8(titulos[int(tipo)]));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    txtAno = new QSpinBox(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    txtAno->setRange(1980, 2030);
    auto* rotulo = new QLabel(QStringLiteral("Ano:"), this);
    rotulo->setBuddy(txtAno);
    btProcessar = new QPushButton(pagar ? QStringLiteral("Processar") : QStringLiteral("&Processar"), this);
    topo->addWidget(rotulo);
    topo->addWidget(txtAno);
    topo->addWidget(btProcessar);
    topo->addStretch();
    raiz->addLayout(topo);
    StringGrid1 = gradeMensal(this, 2, "StringGrid1");
    StringGrid1->setColumnWidth(0, 120);
    StringGrid1->setColumnWidth(1, 127);
    StringGrid1->setMinimumWidth(120 + 127 + 4);
    raiz->addWidget(StringGrid1, 1);
    if (pagar) {
        Grafico = new chart::Grafico(this);
        Grafico->setObjectName(QStringLiteral("Grafico"));
        Grafico->setTitulo(QString::fromUtf8(titulos[int(tipo)]));
        Grafico->setFormatoValor(QStringLiteral("#,##0.00"));
        Grafico->setMinimumSize(480, 260);
        Grafico->hide();
        raiz->addWidget(Grafico, 1);
    }
    auto* botoes = new QHBoxLayout;
    btImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    // Printing stays off until processar() has filled the grid, because the page is made from the
    // grid's cells.
    btImprimir->setEnabled(false);
    if (pagar) {
        btGraficos = new QPushButton(QStringLiteral("&Gráficos"), this);
        btGraficos->setEnabled(false);
        botoes->addWidget(btGraficos);
        connect(btGraficos, &QPushButton::clicked, this, &T_frmTotaisMensais::btGraficosClick);
    }
    btFechar = new QPushButton(pagar ? QStringLiteral("&Sair") : QStringLiteral("&Fechar"), this);
    botoes->addWidget(btImprimir);
    botoes->addStretch();
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    connect(btProcessar, &QPushButton::clicked, this, [this] { processar(); });
    connect(btImprimir, &QPushButton::clicked, this, &T_frmTotaisMensais::btImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmTotaisMensais::primeiraExibicao()
{
    FormShow();
}

void T_frmTotaisMensais::FormShow()
{
    txtAno->setValue(relogio::agora().date().year());
    txtAno->setFocus();
    txtAno->selectAll();
    bool pode = false;
    const QString direito =
        tipo_ == TotaisDoMes::ContasPagar ? QStringLiteral("outcontpag") : QStringLiteral("relreceberacompmensal");
    // pode starts as false, so a lookup that throws leaves the button disabled just as a refused
    // right does.
    ui::comErroMostrado([&] { pode = acesso::temDireito(direito); });
    btProcessar->setEnabled(pode);
    // The cheque and card screens give no message; there the disabled button is the only sign.
    if (!pode && tipo_ == TotaisDoMes::ContasPagar)
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem acesso a esta área !"), u'C', {mbOk});
}

bool T_frmTotaisMensais::processar()
{
    // The button's state carries the right found by FormShow(), so a direct call is refused as
    // well as a click.
    if (!btProcessar->isEnabled())
        return false;
    std::array<Currency, 12> meses{};
    // The sums go into a local first, so a failed query leaves the members, the grid and the chart
    // as they were.
    if (!ui::comErroMostrado([&] { meses = totaisMensais(_dm().ConnecDm, tipo_, txtAno->value()); }))
        return false;
    meses_ = meses;
    total_ = Currency();
    // Drops the old items, otherwise a month that is zero this time would still show the amount of
    // the year processed before.
    StringGrid1->clearContents();
    const auto cel = [this](int r, int c, const QString& t) { StringGrid1->setItem(r, c, new QTableWidgetItem(t)); };
    // January goes to row 1 and December to row 12. Row 13 stays empty and the total stands in row
    // 14, where btImprimirClick() looks for it.
    for (int m = 0; m < 12; ++m) {
        cel(m + 1, 0, rotulosMeses()[m]);
        // A month without open amounts stays blank.
        if (meses[size_t(m)] != Currency())
            cel(m + 1, 1, valorMensal(meses[size_t(m)]));
        total_ += meses[size_t(m)];
    }
    cel(14, 0, QStringLiteral("Total....:"));
    cel(14, 1, valorMensal(total_));
    btImprimir->setEnabled(true);
    if (btGraficos) {
        btGraficos->setEnabled(true);
        Grafico->limpar();
        auto& s = Grafico->novaSerie(chart::TipoSerie::Barras, QString::fromUtf8(titulos[int(tipo_)]));
        // Months of zero get a point too, so the chart keeps twelve positions although the grid
        // leaves those months blank.
        for (int m = 0; m < 12; ++m)
            s.pontos.push_back({rotulosMeses()[m].chopped(1), meses[size_t(m)].toDouble(), QColor()});
        Grafico->update();
    }
    return true;
}

void T_frmTotaisMensais::btGraficosClick()
{
    if (Grafico)
        Grafico->setVisible(!Grafico->isVisible());
}

QString T_frmTotaisMensais::tituloRelatorio() const
{
    return QString::fromUtf8(titulosRelatorio[int(tipo_)]);
}

void T_frmTotaisMensais::btImprimirClick()
{
    using namespace report;
    static const QStringList meses = {
        QStringLiteral("Janeiro  :"), QStringLiteral("Fevereiro:"), QStringLiteral("Março    :"),
        QStringLiteral("Abril    :"), QStringLiteral("Maio     :"), QStringLiteral("Junho    :"),
        QStringLiteral("Julho    :"), QStringLiteral("Agosto   :"), QStringLiteral("Setembro :"),
        QStringLiteral("Outubro  :"), QStringLiteral("Novembro :"), QStringLiteral("Dezembro :")};
    // A blank month has no item in the grid, so the null case gives an empty text and the page
    // shows the month's name alone.
    const auto texto = [this](int l) {
        const QTableWidgetItem* i = StringGrid1->item(l, 1);
        return i ? i->text() : QString();
    };
    ui::comErroMostrado([&] {
        const Moldura m = molduraDaSessao(tituloRelatorio(), glb_filial);
        TextReport r = novoRelatorio(m, Variante::TotaisMensais);
        r.open();
        // The grid as it stands: processing a year is what fills it.
        for (int i = 0; i < 12; ++i) {
            r.print(5 + i, 1, meses[i]);
            r.print(5 + i, 12, texto(i + 1));
        }
        r.print(18, 1, QStringLiteral("Total    :"));
        r.print(18, 12, texto(14), Bold);
        r.close();
        mostrarRelatorio(r, this);
    });
}
