/*
 * Searches a customer's paid instalments by period and by one of three options, and shows the rows
 * with their sums, count and averages. btPesquisarClick is the centre: a single call to
 * credito::documentosPagos supplies the grid and the figures, which are kept in parcelas_, pago,
 * renegociado and perdoado. Printing and viewing the items work on that kept result, so their
 * buttons stay disabled until a search finds something. Opening the form queries nothing; FormShow
 * only proposes the period and names the customer.
 */
#include "credit/screens/T_FrmDocsPagos.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "credit/screens/ImpressaoCredito.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

// The customer's row is read only here; searches and the printout use codigo_ and nome_
// afterwards. A data set without the columns gives code 0 and an empty name, while one that has
// them must hold at least one row.
T_FrmDocsPagos::T_FrmDocsPagos(const DataSet& cliente, QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmDocsPagos"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    codigo_ = cliente.hasField(QStringLiteral("codigo")) ? cliente.field(0, QStringLiteral("codigo")).asInteger() : 0;
    nome_ = cliente.hasField(QStringLiteral("nome")) ? cliente.field(0, QStringLiteral("nome")).asString() : QString();

    auto* raiz = new QVBoxLayout(this);
    auto* titulo = rotuloTitulo(QStringLiteral("Documentos Pagos"), this);
    titulo->setStyleSheet(QStringLiteral("background: black; color: white;"));
    raiz->addWidget(titulo);
    raiz->addWidget(new QLabel(QStringLiteral("Parcelas do dia só aparecem após o movimento ter sido encerrado !\r\n"
                                              "(Mostrar apenas as parcelas quitadas totalmente)"),
                               this));
    Label3 = new QLabel(QStringLiteral("Cliente:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    raiz->addWidget(Label3);

    auto* topo = new QHBoxLayout;
    auto* grupoData = new QGroupBox(QStringLiteral("Data"), this);
    auto* gd = new QHBoxLayout(grupoData);
    datai = new QDateEdit(grupoData);
    datai->setObjectName(QStringLiteral("datai"));
    dataf = new QDateEdit(grupoData);
    dataf->setObjectName(QStringLiteral("dataf"));
    // The format also reaches paper: btImprimirClick builds the period from the text of these two
    // fields.
    for (QDateEdit* d : {datai, dataf})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    gd->addWidget(new QLabel(QStringLiteral("Início:"), grupoData));
    gd->addWidget(datai);
    gd->addWidget(new QLabel(QStringLiteral("Final:"), grupoData));
    gd->addWidget(dataf);
    topo->addWidget(grupoData);
    auto* grupo = new QGroupBox(QStringLiteral("Opções"), this);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    auto* go = new QHBoxLayout(grupo);
    rbTodos = new QRadioButton(QStringLiteral("&Todos"), grupo);
    rbTodos->setObjectName(QStringLiteral("rbTodos"));
    rbPerdoados = new QRadioButton(QStringLiteral("&Perdoados"), grupo);
    rbPerdoados->setObjectName(QStringLiteral("rbPerdoados"));
    rbRenegociados = new QRadioButton(QStringLiteral("&Renegociados"), grupo);
    rbRenegociados->setObjectName(QStringLiteral("rbRenegociados"));
    // The three share one parent, which makes Qt treat them as exclusive: ticking one clears the
    // others, and with rbTodos ticked below there is always a choice for the search.
    for (QRadioButton* b : {rbTodos, rbPerdoados, rbRenegociados})
        go->addWidget(b);
    rbTodos->setChecked(true);
    topo->addWidget(grupo);
    btPesquisar = botaoNomeado(this, "btPesquisar", QStringLiteral("&Pesquisar Documentos "));
    topo->addWidget(btPesquisar);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    model_ = new DataSetModel(this);
    const QString m = QStringLiteral("#,##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    // Columns find their values by field name in the rows of credito::documentosPagos, so the
    // names must match that query. The order here is the order on the screen and has no bearing on
    // btVerItensClick, which reads parcelas_ by name.
    model_->setColumns({{QStringLiteral("documento"), QStringLiteral("Doc")},
                        {QStringLiteral("valor"), QStringLiteral("Valor R$"), m, dir},
                        {QStringLiteral("datacompra"), QStringLiteral("Compra")},
                        {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("datapagamento"), QStringLiteral("Quitação")},
                        {QStringLiteral("diasdecorrido"), QStringLiteral("Dias")},
                        {QStringLiteral("nrparcela"), QStringLiteral("Parc.")},
                        {QStringLiteral("desconto"), QStringLiteral("Desc."), m, dir},
                        {QStringLiteral("jurospago"), QStringLiteral("Juros"), m, dir},
                        {QStringLiteral("porconta"), QStringLiteral("Total R$"), m, dir},
                        {QStringLiteral("valorrecebido"), QStringLiteral("Vlr. Pago R$"), m, dir},
                        {QStringLiteral("tipopagamento"), QStringLiteral("Form Pgt.")},
                        {QStringLiteral("usuario"), QStringLiteral("Operador")},
                        {QStringLiteral("vendedor"), QStringLiteral("Vendedor")},
                        {QStringLiteral("observacao"), QStringLiteral("Obs")},
                        {QStringLiteral("encargos"), QStringLiteral("Encargos"), m, dir},
                        {QStringLiteral("bloquete"), QStringLiteral("Boleto")},
                        {QStringLiteral("classe"), QStringLiteral("Classe")},
                        {QStringLiteral("vrultpagamento"), QStringLiteral("Vr. Ult.Pg"), m, dir},
                        {QStringLiteral("sequenciainc"), QStringLiteral("sequenciainc")},
                        {QStringLiteral("valorcorrigido"), QStringLiteral("valorcorrigido"), m, dir},
                        {QStringLiteral("codigofilial"), QStringLiteral("Filial")}});
    DBGrid1->setModel(model_);
    ui::setupGrid(DBGrid1, parcelas_);
    raiz->addWidget(DBGrid1, 1);

    auto* tot = new QGridLayout;
    // Adds a caption and a read-only field as a pair: c 0 uses grid columns 0 and 1, c 1 uses 2
    // and 3. The event filter installed here has an effect only on fields that eventFilter lists
    // by name, so a new total has to be added there as well.
    auto total = [&](int r, int c, const QString& legenda, const char* nome) {
        tot->addWidget(new QLabel(legenda, this), r, c * 2);
        QLineEdit* e = campoNomeado(this, nome);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0.00"));
        e->installEventFilter(this);
        tot->addWidget(e, r, c * 2 + 1);
        return e;
    };
    txtpago = total(0, 0, QStringLiteral("Total Quitado :"), "txtpago");
    txtRenegociado = total(1, 0, QStringLiteral("Total Renegociado :"), "txtRenegociado");
    txtPerdoado = total(2, 0, QStringLiteral("Total perdoado :"), "txtPerdoado");
    txtQtdParcelas = total(0, 1, QStringLiteral("Qtd. Parcelas Quitadas :"), "txtQtdParcelas");
    txtMediaParcela = total(1, 1, QStringLiteral("Varlor médio de parcela"), "txtMediaParcela");
    txtMediaDiasAt = total(2, 1, QStringLiteral("Média de dias de atraso :"), "txtMediaDiasAt");
    // These two show plain whole numbers at the start, not the money shape "0.00" that total()
    // gives each field.
    txtQtdParcelas->setText(QStringLiteral("0"));
    txtMediaDiasAt->setText(QStringLiteral("0"));
    raiz->addLayout(tot);

    auto* botoes = new QHBoxLayout;
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("&Imprimir"));
    btVerItens = botaoNomeado(this, "btVerItens", QStringLiteral("&Ver Itens"));
    BitBtn2 = botaoNomeado(this, "BitBtn2", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btImprimir, btVerItens, BitBtn2})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    // There is no result to print or open yet; btPesquisarClick enables both after a search that
    // finds instalments.
    btImprimir->setEnabled(false);
    btVerItens->setEnabled(false);

    connect(btPesquisar, &QPushButton::clicked, this, [this] { btPesquisarClick(); });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(btVerItens, &QPushButton::clicked, this, [this] { btVerItensClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    resize(980, 560);
}

// Runs on the first display and proposes a period wide enough for the whole history: from
// 01/01/1900 to glb_data, or to the computer's date when glb_data is not valid. The search itself
// waits for the button.
void T_FrmDocsPagos::FormShow()
{
    datai->setDate(QDate(1900, 1, 1));
    dataf->setDate(glb_data.isValid() ? glb_data : QDate::currentDate());
    Label3->setText(QStringLiteral("Cliente : ") + QString::number(codigo_) + QLatin1Char(' ') + nome_);
    datai->setFocus();
}

// Sees the events of the fields hooked up by total(). Returning false after moving the focus lets
// the field still receive its own FocusIn, so Qt's normal handling is not cut short; other events
// go on to the base class.
bool T_FrmDocsPagos::eventFilter(QObject* watched, QEvent* event)
{
    // The total fields cannot take the focus: it goes on to the grid.
    if (event->type() == QEvent::FocusIn &&
        (watched == txtpago || watched == txtRenegociado || watched == txtPerdoado || watched == txtQtdParcelas ||
         watched == txtMediaParcela || watched == txtMediaDiasAt)) {
        DBGrid1->setFocus();
        return false;
    }
    return ui::Form::eventFilter(watched, event);
}

// Runs the search and spreads its result over members, grid and fields. The call fills a local r
// first, so a query that fails leaves the former result untouched on the screen.
void T_FrmDocsPagos::btPesquisarClick()
{
    const credito::OpcaoPagos opcao = rbPerdoados->isChecked()      ? credito::OpcaoPagos::Perdoados
                                      : rbRenegociados->isChecked() ? credito::OpcaoPagos::Renegociados
                                                                    : credito::OpcaoPagos::Todos;
    credito::ResumoPagos r;
    if (!ui::comErroMostrado(
            [&] { r = credito::documentosPagos(_dm2().ConnecDM2, codigo_, datai->date(), dataf->date(), opcao); }))
        return;
    // parcelas_ is replaced before the model gets it, and later clicks read parcelas_ directly, so
    // grid and member must change together for a row number to mean the same instalment in both.
    parcelas_ = r.parcelas;
    model_->setDataSet(parcelas_);
    // Written before the count is tested, so a period without paid instalments still shows the
    // sums it has for these two.
    renegociado = r.renegociado;
    perdoado = r.perdoado;
    txtRenegociado->setText(renegociado.format(u"#,##0.00"));
    txtPerdoado->setText(perdoado.format(u"#,##0.00"));
    if (r.quantidade == 0) {
        btImprimir->setEnabled(false);
        btVerItens->setEnabled(false);
        T_frmMensagens::Mensagem(QStringLiteral("Não existem documento pagos no período!"), QLatin1Char('I'), {mbOk});
        // The focus goes in first and then the day is selected, so a new start date can be typed
        // over at once.
        datai->setFocus();
        datai->setSelectedSection(QDateTimeEdit::DaySection);
        return;
    }
    pago = r.pago;
    txtpago->setText(r.pago.format(u"#,##0.00"));
    btImprimir->setEnabled(true);
    btVerItens->setEnabled(true);
    txtQtdParcelas->setText(QString::number(r.quantidade));
    txtMediaParcela->setText(r.media.format(u"#,##0.00"));
    txtMediaDiasAt->setText(QString::number(r.mediaDias));
    // Makes the first row current, so btVerItensClick has an instalment to open without a click in
    // the grid.
    DBGrid1->setCurrentIndex(model_->index(0, 0));
    DBGrid1->setFocus();
}

// Prints the kept result of the last search without a new query. The sums come from the Currency
// members, which saves reading them back from the formatted text fields.
void T_FrmDocsPagos::btImprimirClick()
{
    if (parcelas_.recordCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum documento na grade!"), QLatin1Char('I'), {mbOk});
        return;
    }
    const credito::CabecalhoImpressao cab = credito::cabecalhoImpressao();
    // Code 15 gives "15-" and the name as the customer line, and the period reads like "01/01/1900
    // até " followed by the final date.
    const report::TextReport r = credito::relatorioDocumentosPagos(
        cab, QString::number(codigo_) + QLatin1Char('-') + nome_,
        datai->text() + QStringLiteral(" até ") + dataf->text(), parcelas_, pago,
        renegociado, perdoado);
    credito::mostrarImpressao(r, cab, QStringLiteral("Documentos Pagos"));
}

// Opens the items of the document behind the current row. An empty list or no current row gives a
// message.
void T_FrmDocsPagos::btVerItensClick()
{
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
    if (parcelas_.recordCount() == 0 || r < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum documento na grade !"), QLatin1Char('C'), {mbOk});
        return;
    }
    // abrirItens is a replaceable hook of the statement window; while none is set, the click ends
    // here without a message.
    if (!T_frmcrdextrato::abrirItens)
        return;
    const QDate compra = parcelas_.field(r, QStringLiteral("datacompra")).asDate();
    // Recent means bought strictly later than six months before glb_data. With glb_data on 15 July
    // the limit is 15 January: a purchase on 16 January is recent, one on the 15th is not. Qt
    // shortens the day where a month lacks it, so 31 August leads to the last day of February. An
    // invalid purchase date counts as not recent.
    const bool recente = compra.isValid() && compra > glb_data.addMonths(-6);
    // The fourth argument is the negation, true for older purchases and for those without a valid
    // date. The document number is narrowed to int, so it must fit in 32 bits.
    T_frmcrdextrato::abrirItens(this, int(parcelas_.field(r, QStringLiteral("documento")).asInteger()), compra, !recente,
                                false, true);
}
