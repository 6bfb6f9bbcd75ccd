/*
 * Compares a seller's daily results with the daily goal and draws them as two overlaid bar series.
 * The branch and seller lists are filled when their boxes gain focus, and the seller list depends
 * on the branch text, so the branch comes first. BitBtn1Click hands the choices to
 * metas::calcular, keeps the result in d_ and turns each day into one point per series. The two
 * series are created once in the constructor and later found by position. Printing and saving work
 * on the chart as it stands, from the buttons or from its context menu.
 */
#include "sales_reports/screens/T_frmGrafMetaVendedor.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/chart/Grafico.h"
#include "sales_reports/screens/GraficoTelas.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The queries here and metas::calcular all get their connection from this function, so changing it
// moves the whole screen to another one.
Connection& conexaoMetas()
{
    return _dm12().ConnecDm12;
}

// Returns the first column of each row as text, in query order. The queries therefore join code
// and name into one column. No rows give an empty list.
QStringList colunaMetas(const QString& sql, const Params& p)
{
    const DataSet d = conexaoMetas().select(sql, p);
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.value(i, 0).toString();
    return l;
}

// Refills a box without signalling. The text is saved first because clear() also empties the edit
// line of an editable box. With primeiro the first item becomes current; otherwise, or when there
// are no items, the old text is put back, even if it is not among the new items.
void encherMetas(QComboBox* c, const QStringList& itens, bool primeiro)
{
    const QString atual = c->currentText();
    c->blockSignals(true);
    c->clear();
    c->addItems(itens);
    if (primeiro && !itens.isEmpty())
        c->setCurrentIndex(0);
    else
        c->setCurrentText(atual);
    c->blockSignals(false);
}

} // namespace

T_frmGrafMetaVendedor::T_frmGrafMetaVendedor(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmGrafMetaVendedor"));
    setWindowTitle(QStringLiteral("ZK - Rorudara"));
    resize(1000, 680);
    auto* raiz = new QVBoxLayout(this);
    auto* faixa = new QLabel(QStringLiteral("Acompanhamento de Metas"), this);
    faixa->setStyleSheet(QStringLiteral("background:black;color:white;font-weight:bold;padding:6px;"));
    raiz->addWidget(faixa);
    auto* grade = new QGridLayout;
    cboFilial = new QComboBox(this);
    cboFilial->setObjectName(QStringLiteral("cboFilial"));
    cboFilial->setEditable(true);
    cboFilial->setCurrentText(QStringLiteral("00001"));
    cboFilial->setMinimumWidth(220);
    cboVendedor = new QComboBox(this);
    cboVendedor->setObjectName(QStringLiteral("cboVendedor"));
    cboVendedor->setEditable(true);
    cboVendedor->setMinimumWidth(260);
    dtInicial = new QDateEdit(this);
    dtInicial->setObjectName(QStringLiteral("dtInicial"));
    dtFinal = new QDateEdit(this);
    dtFinal->setObjectName(QStringLiteral("dtFinal"));
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    // dtInicial is left out because nothing is filled or derived when it gains focus.
    for (QWidget* w : std::initializer_list<QWidget*>{cboFilial, cboVendedor, dtFinal})
        w->installEventFilter(this);
    grade->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    grade->addWidget(cboFilial, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Vendedor:"), this), 0, 2);
    grade->addWidget(cboVendedor, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Período:"), this), 1, 0);
    grade->addWidget(dtInicial, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2);
    grade->addWidget(dtFinal, 1, 3);
    auto* nota =
        new QLabel(QStringLiteral("Desempenho diário de acordo\ncom a meta mensal. ( Meta/dias de venda )"), this);
    grade->addWidget(nota, 0, 4, 2, 1);
    raiz->addLayout(grade);

    auto* barra = new QHBoxLayout;
    chk3D = new QCheckBox(QStringLiteral("3D"), this);
    chk3D->setObjectName(QStringLiteral("chk3D"));
    // setChecked doesn't emit clicked, so chk3DClick is not run here. The chart gets its matching
    // 3D state and angles separately below.
    chk3D->setChecked(true);
    BitBtn1 = ui::Form::botaoNomeado(this, "BitBtn1", QStringLiteral("&Exibir gráfico"));
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btImprimir->setToolTip(QStringLiteral("imprimir gráfico"));
    btSalvar = ui::Form::botaoNomeado(this, "btSalvar", QStringLiteral("Salvar"));
    btSalvar->setToolTip(QStringLiteral("salvar gráfico"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Fechar"));
    barra->addWidget(chk3D);
    barra->addWidget(BitBtn1);
    barra->addWidget(btImprimir);
    barra->addWidget(btSalvar);
    barra->addStretch();
    barra->addWidget(btSair);
    raiz->addLayout(barra);

    Chart1 = new chart::Grafico(this);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    raiz->addWidget(Chart1, 1);
    Chart1->setLegenda(false);
    Chart1->setFormatoValor(QStringLiteral("#,##0.### %"));
    Chart1->setLarguraBarras(60);
    // The day's result stands over its goal of 100, in the same place.
    Chart1->setBarrasLadoALado(false);
    Chart1->set3D(true);
    Chart1->setRotacao(345);
    Chart1->setElevacao(345);
    // The order of creation matters: BitBtn1Click takes series 0 as the goal and series 1 as the
    // result. Only the result carries value marks, as the goal is the same 100 on each day.
    auto& meta = Chart1->novaSerie(chart::TipoSerie::Barras, QStringLiteral("Meta"));
    meta.cor = QColor(Qt::blue);
    meta.marcas = chart::Marcas::Nenhuma;
    auto& realizado = Chart1->novaSerie(chart::TipoSerie::Barras, QStringLiteral("Realizado"));
    realizado.cor = QColor(Qt::green);
    realizado.marcas = chart::Marcas::Valor;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("&Salvar"), this, &T_frmGrafMetaVendedor::btSalvarClick);
    PopupMenu1->addAction(QStringLiteral("&Imprimir"), this, &T_frmGrafMetaVendedor::btImprimirClick);
    // Qt emits customContextMenuRequested only under this policy. The position arrives in the
    // chart's coordinates, and popup needs screen coordinates, hence mapToGlobal.
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Chart1->mapToGlobal(p)); });

    // Tab follows the dependencies: the seller list is read for the branch, and the end date is
    // derived from the start date.
    setTabOrder(cboFilial, cboVendedor);
    setTabOrder(cboVendedor, dtInicial);
    setTabOrder(dtInicial, dtFinal);
    setTabOrder(dtFinal, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmGrafMetaVendedor::BitBtn1Click);
    connect(chk3D, &QCheckBox::clicked, this, &T_frmGrafMetaVendedor::chk3DClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmGrafMetaVendedor::btImprimirClick);
    connect(btSalvar, &QPushButton::clicked, this, &T_frmGrafMetaVendedor::btSalvarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
}

void T_frmGrafMetaVendedor::primeiraExibicao()
{
    // The period starts as the current month up to today: on 17 May it runs from 1 to 17 May. The
    // clock is read once, so both dates come from the same day.
    const QDate hoje = relogio::agora().date();
    dtInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtFinal->setDate(hoje);
    ui::comErroMostrado([&] {
        const QString vendedor = conexaoMetas()
                                     .scalar(QStringLiteral("select codigovendedor from senhas where operador = :o"),
                                             {{QStringLiteral("o"), glb_operador}})
                                     .toString();
        // An operator with a seller code gets that code fixed in a disabled box. An empty code or
        // "000" leaves the choice open. A disabled box takes no focus, so cboVendedorEnter doesn't
        // refill it.
        if (!vendedor.isEmpty() && vendedor != QLatin1String("000")) {
            cboVendedor->setCurrentText(vendedor);
            cboVendedor->setEnabled(false);
        }
    });
}

bool T_frmGrafMetaVendedor::eventFilter(QObject* watched, QEvent* event)
{
    // focoEntreCampos and isVisible must both hold, so focus given before the window is shown runs
    // no query. The event always continues to the base class.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cboFilial)
            ui::comErroMostrado([&] { cboFilialEnter(); });
        else if (watched == cboVendedor)
            ui::comErroMostrado([&] { cboVendedorEnter(); });
        else if (watched == dtFinal)
            dtFinalEnter();
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmGrafMetaVendedor::cboFilialEnter()
{
    // Only the exact text "Todas" opens all branches. Any other value limits the list to
    // glb_filial, and the :f parameter is added together with the clause that uses it.
    const bool todas = conexaoMetas()
                           .scalar(QStringLiteral("select filialacesso from senhas where operador = :o"),
                                   {{QStringLiteral("o"), glb_operador}})
                           .toString() == QLatin1String("Todas");
    QString sql = QStringLiteral("select concat(codigofilial, ' ', descricao) from filiais");
    Params p;
    if (!todas) {
        sql += QStringLiteral(" where codigofilial = :f");
        p.push_back({QStringLiteral("f"), glb_filial});
    }
    encherMetas(cboFilial, colunaMetas(sql + QStringLiteral(" order by codigofilial"), p), true);
}

void T_frmGrafMetaVendedor::cboVendedorEnter()
{
    // Lists the active sellers of the branch, whose code is the first five characters of its box.
    // The last argument is false so that a seller already typed or chosen survives the refill.
    encherMetas(cboVendedor,
                colunaMetas(QStringLiteral("select concat(codigo, ' ', nome) from vendedores where codigofilial = :f "
                                           "and ativo = 'S' order by nome"),
                            {{QStringLiteral("f"), cboFilial->currentText().left(5)}}),
                false);
}

void T_frmGrafMetaVendedor::dtFinalEnter()
{
    // The new end date depends on the start date alone, so it replaces whatever the field held
    // each time focus enters it.
    dtFinal->setDate(metas::fimAoEntrar(dtInicial->date()));
}

void T_frmGrafMetaVendedor::BitBtn1Click()
{
    // Text made only of spaces counts as no seller. The check comes before any query, and the
    // chart keeps its last drawing.
    if (cboVendedor->currentText().trimmed().isEmpty()) {
        mensagem = QStringLiteral("Selecione o vendedor !");
        T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
        cboVendedor->setFocus();
        return;
    }
    ui::comErroMostrado([&] {
        // The seller's code is the first three characters: "012 NOME" gives "012". A code fixed by
        // primeiraExibicao has no name after it and passes through the same way.
        const QString vendedor = cboVendedor->currentText().left(3);
        const QDate inicio = dtInicial->date(), fim = dtFinal->date();
        // The result is kept in the member, so desempenho() still gives it after the drawing, also
        // when the period has no days of sale. If the calculation throws, the chart has not been
        // touched yet.
        d_ = metas::calcular(conexaoMetas(), cboFilial->currentText(), vendedor, inicio, fim);
        // The points below are appended, so the loop relies on limpar to drop those of the
        // previous run while keeping both series, which are indexed afterwards.
        Chart1->limpar();
        for (chart::Serie& s : Chart1->series())
            s.visivel = true;
        Chart1->setTitulo(QString());
        // The daily goal is the monthly goal divided by these days, so with none there is nothing
        // to compare. A period of a single Sunday is such a case. The footer is emptied so that it
        // doesn't name an earlier seller.
        if (d_.diasVenda <= 0) {
            Chart1->setRodape(QString());
            mensagem = QStringLiteral("O período escolhido não tem dias de venda !");
            T_frmMensagens::Mensagem(mensagem, u'C', {mbOk});
            return;
        }
        Chart1->setRodape(QStringLiteral("Vendedor: ") + cboVendedor->currentText() + QStringLiteral(" Período: ") +
                          inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
                          fim.toString(QStringLiteral("dd/MM/yyyy")));
        auto& meta = Chart1->series()[0];
        auto& realizado = Chart1->series()[1];
        // Each day adds one point to both series, which keeps them in step. The goal is fixed at
        // 100 and the result is a percentage of it: a goal of 200 with sales of 150 gives 75,
        // below the goal bar, and sales of 240 give 120, above it. The day's label goes on the
        // goal point only, as the bars share one place.
        for (const metas::Dia& dia : d_.dias) {
            meta.pontos.push_back({dia.rotulo, 100.0, QColor()});
            realizado.pontos.push_back({QString(), dia.realizado.toDouble(), QColor()});
        }
        Chart1->update();
    });
}

void T_frmGrafMetaVendedor::chk3DClick()
{
    // The angles are set again only when the 3D view is turned on, with the same values as in the
    // constructor, so it returns to its starting position.
    Chart1->set3D(chk3D->isChecked());
    if (chk3D->isChecked()) {
        Chart1->setRotacao(345);
        Chart1->setElevacao(345);
    }
}

void T_frmGrafMetaVendedor::btImprimirClick()
{
    // Both the button and the context menu come through here, so neither prints without the
    // question. A false answer leaves before anything is sent.
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("O grafico será enviado para a impressoa padrão.\r\rDeseja continuar?"), u'Q',
            {mbNao, mbSim}))
        return;
    vendas::imprimirGrafico(*Chart1);
}

void T_frmGrafMetaVendedor::btSalvarClick()
{
    vendas::salvarGrafico(this, *Chart1);
}
