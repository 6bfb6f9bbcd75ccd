#include "sales_documents/screens/T_frmaentregar.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/LimpezaTexto.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "customers/Servicos.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/Entrega.h"
#include "sales_documents/screens/AberturaDocs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
Connection& conEnt()
{
    return _dm10().ConnecDm10;
}

void avisoEnt(const QString& texto, QChar tipo)
{
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

Currency valorEnt(const QLineEdit* e)
{
    return Currency::parse(QString(e->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
        .value_or(Currency());
}

// Delivery rows (negative quantidade) in blue, their branch, code and description left blank.
class ModeloEntregas : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        const bool entrega =
            index.isValid() && dataSet().field(index.row(), QStringLiteral("quantidade")).asCurrency() < Currency();
        if (entrega && role == Qt::ForegroundRole)
            return QColor(Qt::blue);
        if (entrega && role == Qt::DisplayRole && (index.column() == 1 || index.column() == 5 || index.column() == 6))
            return QString();
        return DataSetModel::data(index, role);
    }
};
} // namespace

T_frmaentregar::T_frmaentregar(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmaentregar"));
    setWindowTitle(QStringLiteral("Produtos a serem entregues"));
    auto* v = new QVBoxLayout(this);
    lblTitulo = ui::Form::rotuloTitulo(QStringLiteral("Produto a Serem Entregues pelo Depósito"), this);
    v->addWidget(lblTitulo);
    auto* g = new QGridLayout;
    data1 = new QDateEdit(this);
    data2 = new QDateEdit(this);
    for (QDateEdit* d : {data1, data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    data1->setObjectName(QStringLiteral("data1"));
    data2->setObjectName(QStringLiteral("data2"));
    data1->setDate(QDate::currentDate().addDays(-30));
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setMinimumWidth(200);
    txtdoc = campoNomeado(this, "txtdoc", 10);
    btdocumento = botaoNomeado(this, "btdocumento", QStringLiteral("..."));
    txtnome = campoNomeado(this, "txtnome", 50);
    btcliente = botaoNomeado(this, "btcliente", QStringLiteral("..."));
    chkentregues = new QCheckBox(QStringLiteral("Já entregues"), this);
    btseleciona = botaoNomeado(this, "btseleciona", QStringLiteral("Sele&ciona"));
    btdia = botaoNomeado(this, "btdia", QStringLiteral("apenas entrega do dia"));
    g->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    g->addWidget(data1, 0, 1);
    g->addWidget(data2, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 3);
    g->addWidget(cbofilial, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Documento:"), this), 1, 0);
    g->addWidget(txtdoc, 1, 1);
    g->addWidget(btdocumento, 1, 2, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Cliente:"), this), 1, 3);
    g->addWidget(txtnome, 1, 4);
    g->addWidget(btcliente, 1, 5);
    g->addWidget(chkentregues, 2, 0, 1, 2);
    g->addWidget(btseleciona, 2, 3);
    g->addWidget(btdia, 2, 4);
    v->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new ModeloEntregas(this);
    std::vector<DataSetModel::Column> colunas;
    for (const char* c : {"inc", "codigofilial", "documento", "cliente", "codigocliente", "codigo", "descricao",
                          "unidade", "quantidade", "quantidadeaentregar", "dataentrega", "hora", "operador", "entregue",
                          "enderecoentrega", "data", "custo", "nrcontrole"})
        colunas.push_back({QString::fromLatin1(c), QString::fromLatin1(c)});
    colunas[8].mask = colunas[9].mask = QStringLiteral("##0.00");
    modelo_->setColumns(colunas);
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, ClientDataSetitensaEnt);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(224,224,224); }"));
    v->addWidget(DBGrid1, 1);

    auto* h = new QHBoxLayout;
    lblEntrega = new QLabel(this);
    txtqtd = campoNomeado(this, "txtqtd", 12);
    ui::Form::makeAmountField(txtqtd);
    btok = botaoNomeado(this, "btok", QStringLiteral("OK"));
    h->addWidget(new QLabel(QStringLiteral("Quantidade:"), this));
    h->addWidget(txtqtd);
    h->addWidget(btok);
    h->addWidget(lblEntrega, 1);
    v->addLayout(h);

    GroupBox2 = new QGroupBox(QStringLiteral("Dados da entrega"), this);
    auto* ge = new QGridLayout(GroupBox2);
    lblRecebedor = new QLabel(GroupBox2);
    lblEndereco = new QLabel(GroupBox2);
    lblNumero = new QLabel(GroupBox2);
    lblBairro = new QLabel(GroupBox2);
    lblCidade = new QLabel(GroupBox2);
    ge->addWidget(lblRecebedor, 0, 0);
    ge->addWidget(lblEndereco, 0, 1);
    ge->addWidget(lblNumero, 0, 2);
    ge->addWidget(lblBairro, 1, 0);
    ge->addWidget(lblCidade, 1, 1);
    GroupBox2->hide();
    v->addWidget(GroupBox2);

    auto* b = new QHBoxLayout;
    btentrega = botaoNomeado(this, "btentrega", QStringLiteral("&Confirma entrega de Todos os Itens"));
    btrecibo = botaoNomeado(this, "btrecibo", QStringLiteral("&Recibo de entrega"));
    btmudar = botaoNomeado(this, "btmudar", QStringLiteral("Mudar Endereço"));
    btsair = botaoNomeado(this, "btsair", QStringLiteral("&Sair"));
    for (QPushButton* p : {btentrega, btrecibo, btmudar})
        b->addWidget(p);
    montarImpressao(b);
    b->addStretch();
    b->addWidget(btsair);
    v->addLayout(b);
    btok->setEnabled(false);
    btentrega->setEnabled(false);
    resize(1000, 620);

    txtqtd->installEventFilter(this);
    cbofilial->installEventFilter(this);
    connect(btseleciona, &QPushButton::clicked, this, &T_frmaentregar::btselecionaClick);
    connect(btdia, &QPushButton::clicked, this, &T_frmaentregar::btdiaClick);
    connect(btok, &QPushButton::clicked, this, &T_frmaentregar::btokClick);
    connect(btentrega, &QPushButton::clicked, this, &T_frmaentregar::btentregaClick);
    connect(btrecibo, &QPushButton::clicked, this, &T_frmaentregar::btreciboClick);
    connect(btmudar, &QPushButton::clicked, this, &T_frmaentregar::btmudarClick);
    connect(btcliente, &QPushButton::clicked, this, &T_frmaentregar::btclienteClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::clicked, this, &T_frmaentregar::escolherLinha);
    connect(DBGrid1, &QTableView::doubleClicked, this, &T_frmaentregar::DBGrid1DblClick);
    connect(btdocumento, &QPushButton::clicked, this, [this] {
        // Without a document typed, the document list as a picker.
        if (txtdoc->text().trimmed().toLongLong() != 0)
            return;
        if (const int d = documentos::escolherDocumento(this); d != 0)
            txtdoc->setText(QString::number(d));
    });
}

void T_frmaentregar::primeiraExibicao()
{
    data2->setDate(glb_data.isValid() ? glb_data : QDate::currentDate());
    cbofilialEnter();
    const int i = cbofilial->findText(glb_filial + QLatin1Char(' '), Qt::MatchStartsWith);
    cbofilial->setCurrentIndex(i >= 0 ? i : 0);
    if (!txtdoc->text().trimmed().isEmpty() || !txtnome->text().trimmed().isEmpty())
        btselecionaClick();
    preencherEntrega();
    pergunta = true;
}

void T_frmaentregar::preencherEntrega()
{
    const auto campo = [&](const char* n) {
        return ClientDataSetDoc.isEmpty() || !ClientDataSetDoc.hasField(QString::fromLatin1(n))
                   ? QString()
                   : ClientDataSetDoc.field(0, QString::fromLatin1(n)).asString();
    };
    lblRecebedor->setText(QStringLiteral("Recebedor: ") + campo("responsavelreceber"));
    lblEndereco->setText(QStringLiteral("Endereço: ") + campo("enderecoentrega"));
    lblNumero->setText(QStringLiteral("Nº: ") + campo("numeroentrega"));
    lblBairro->setText(QStringLiteral("Bairro: ") + campo("bairroentrega"));
    lblCidade->setText(QStringLiteral("Cidade: ") + campo("cidadeentrega"));
}

void T_frmaentregar::cbofilialEnter()
{
    const QString atual = cbofilial->currentText();
    QStringList l{QStringLiteral("Todas")};
    ui::comErroMostrado([&] {
        const DataSet f =
            conEnt().select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        for (int i = 0; i < f.recordCount(); ++i)
            l << f.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                     f.field(i, QStringLiteral("descricao")).asString();
    });
    cbofilial->clear();
    cbofilial->addItems(l);
    const int i = cbofilial->findText(atual);
    if (i >= 0)
        cbofilial->setCurrentIndex(i);
}

QString T_frmaentregar::filialEscolhida() const
{
    const QString t = cbofilial->currentText();
    return t == QLatin1String("Todas") ? QString() : t.left(5);
}

int T_frmaentregar::linhaAtual() const
{
    if (ClientDataSetitensaEnt.isEmpty())
        return -1;
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : 0;
}

void T_frmaentregar::btselecionaClick()
{
    lblEntrega->clear();
    btmudar->setEnabled(true);
    documentos::FiltroEntrega f;
    f.inicio = data1->date();
    f.fim = data2->date();
    f.documento = txtdoc->text().trimmed().toLongLong();
    f.cliente = txtnome->text().trimmed();
    f.filial = filialEscolhida();
    f.jaEntregues = chkentregues->isChecked();
    if (f.documento == 0 && f.cliente.isEmpty()) {
        ClientDataSetDoc = DataSet();
        preencherEntrega();
        btmudar->setEnabled(false);
        btok->setEnabled(false);
    }
    if (!ui::comErroMostrado([&] { ClientDataSetitensaEnt = documentos::itensAEntregar(conEnt(), f); }))
        return;
    listaAberta = true;
    modelo_->setDataSet(ClientDataSetitensaEnt);
    btentrega->setEnabled(f.documento != 0);
    bool pendente = false;
    for (int i = 0; i < ClientDataSetitensaEnt.recordCount(); ++i)
        pendente = pendente ||
                   ClientDataSetitensaEnt.field(i, QStringLiteral("quantidadeaentregar")).asCurrency() > Currency();
    if (!pendente) {
        avisoEnt(QStringLiteral("Sem itens para entrega no depósito !!"), QLatin1Char('I'));
        lblEntrega->setText(QStringLiteral("Sem itens para entrega"));
        btentrega->setEnabled(false);
    }
    if (!ClientDataSetitensaEnt.isEmpty())
        DBGrid1->setCurrentIndex(modelo_->index(0, 2));
}

void T_frmaentregar::btdiaClick()
{
    data1->setDate(glb_data.isValid() ? glb_data : QDate::currentDate());
    txtdoc->setText(QStringLiteral("0"));
    txtnome->clear();
    btselecionaClick();
}

void T_frmaentregar::escolherLinha()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    btok->setEnabled(ClientDataSetitensaEnt.field(l, QStringLiteral("quantidade")).asCurrency() > Currency());
    txtqtd->setText(
        ClientDataSetitensaEnt.field(l, QStringLiteral("quantidadeaentregar")).asCurrency().format(u"##0.00"));
}

void T_frmaentregar::txtqtdExit()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const Currency pendente = ClientDataSetitensaEnt.field(l, QStringLiteral("quantidadeaentregar")).asCurrency();
    if (valorEnt(txtqtd) > pendente) {
        avisoEnt(QStringLiteral("Quantidade não existe !"), QLatin1Char('C'));
        txtqtd->setText(pendente.format(u"##0.00"));
        txtqtd->setFocus();
    }
}

void T_frmaentregar::btokClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const Currency q = valorEnt(txtqtd);
    if (q <= Currency()) {
        txtqtd->setFocus();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma entrega ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    const qint64 inc = ClientDataSetitensaEnt.field(l, QStringLiteral("inc")).asInteger();
    documentos::ResultadoParcial r;
    if (!ui::comErroMostrado([&] { r = documentos::entregarParcial(conEnt(), sessaoAtual(), inc, q); }))
        return;
    if (!r.feito)
        avisoEnt(QStringLiteral("Quantidade não existe !"), QLatin1Char('C'));
    btselecionaClick();
}

void T_frmaentregar::DBGrid1DblClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    txtdoc->setText(QString::number(ClientDataSetitensaEnt.field(l, QStringLiteral("documento")).asInteger()));
    escolherLinha();
    btokClick();
}

void T_frmaentregar::btentregaClick()
{
    if (txtdoc->text().trimmed().isEmpty() || txtdoc->text().trimmed() == QLatin1String("0")) {
        avisoEnt(QStringLiteral("Entrega de todos os ítens apenas com filtro por documento !"), QLatin1Char('I'));
        return;
    }
    if (pergunta) {
        if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma entrega de todos os ítens deste documento ?"),
                                      QLatin1Char('Q'), {mbSim, mbNao}))
            return;
        btentrega->setEnabled(false);
    }
    qint64 documento = doc != 0 ? doc : txtdoc->text().trimmed().toLongLong();
    if (listaAberta && linhaAtual() >= 0)
        documento = ClientDataSetitensaEnt.field(linhaAtual(), QStringLiteral("documento")).asInteger();
    if (!ui::comErroMostrado([&] { documentos::entregarTodos(conEnt(), sessaoAtual(), documento); }))
        return;
    if (listaAberta)
        btselecionaClick();
}

report::TextReport T_frmaentregar::recibo(const DataSet& linhas, const QString& documento, const QDateTime& agora) const
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Recibo de entrega"));
    r.open();
    DataSet f;
    ui::comErroMostrado([&] {
        f = conEnt().select(QStringLiteral("select * from filiais where codigofilial=:f"),
                            {{QStringLiteral("f"), glb_filial}});
    });
    const auto emp = [&](const char* n) {
        return f.isEmpty() || !f.hasField(QString::fromLatin1(n)) ? QString()
                                                                  : f.field(0, QString::fromLatin1(n)).asString();
    };
    r.print(2, 1, emp("fantasia"), report::Bold);
    r.print(3, 1, emp("endereco"));
    r.print(4, 1, emp("bairro") + QLatin1Char('-') + emp("cidade") + QLatin1Char('-') + emp("estado"));
    r.print(5, 1, QStringLiteral("Fone:") + emp("telefone1"));
    r.print(7, 1, agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + QStringLiteral("    Op.: ") + glb_operador);
    r.print(8, 1, QStringLiteral("documento....: ") + documento);
    r.print(10, 1, QStringLiteral("RECIBO DE ENTREGA DE PRODUTOS  "), report::Bold);
    r.print(12, 1, QStringLiteral("DOC.    COD.    DESC.                  QTD ENT.    DATA/HORA         USUÁRIO "));
    int l = 14;
    for (int i = 0; i < linhas.recordCount(); ++i) {
        if (l > 60) {
            r.print(l + 1, 30, QStringLiteral("CONTINUA ....."));
            r.newPage();
            l = 1;
        }
        const auto c = [&](const char* n) { return linhas.field(i, QString::fromLatin1(n)); };
        r.print(l, 1, c("documento").asString());
        r.print(l, 9, c("codigo").asString(), report::Pitch12);
        r.print(l, 17, c("descricao").asString().left(40), report::Condensed);
        r.print(l, 42, c("quantidade").asCurrency().format(u"##0.00"));
        r.print(l, 50, c("dataentrega").asDate().toString(QStringLiteral("dd/MM/yyyy")));
        r.print(l, 60, c("hora").asString().left(8));
        r.print(l, 70, c("operador").asString(), report::Condensed);
        ++l;
    }
    r.print(l + 2, 1, QStringLiteral("________________________              ______________________________"));
    r.print(l + 3, 1, QStringLiteral("ass. cliente/recebedor                        ass. entregador"));
    r.close();
    return r;
}

void T_frmaentregar::btreciboClick()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    if (ClientDataSetitensaEnt.field(l, QStringLiteral("quantidade")).asCurrency() > Currency()) {
        avisoEnt(QStringLiteral("Documento selecionado não é de um produto já entregue !"), QLatin1Char('C'));
        return;
    }
    const bool completo =
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir recibo completo ?"), QLatin1Char('Q'), {mbSim, mbNao});
    const qint64 documento = ClientDataSetitensaEnt.field(l, QStringLiteral("documento")).asInteger();
    report::TextReport r;
    if (!ui::comErroMostrado([&] {
            const DataSet linhas = documentos::linhasReciboEntrega(
                conEnt(), documento, cbofilial->currentText().left(5),
                completo ? 0 : ClientDataSetitensaEnt.field(l, QStringLiteral("inc")).asInteger());
            r = recibo(linhas, QString::number(documento), relogio::agora());
        }))
        return;
    report::PrintOptions op;
    const LinhaParametros ecf = parametrosAtuais().ecf;
    if (ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    report::PreviewWindow::preview(r.document(), op, r.title(), this);
}

void T_frmaentregar::btmudarClick()
{
    const qint64 documento = !ClientDataSetDoc.isEmpty()
                                 ? ClientDataSetDoc.field(0, QStringLiteral("documento")).asInteger()
                                 : txtdoc->text().trimmed().toLongLong();
    if (documento == 0)
        return;
    if (ClientDataSetDoc.isEmpty() || ClientDataSetDoc.field(0, QStringLiteral("documento")).asInteger() != documento)
        ui::comErroMostrado([&] { ClientDataSetDoc = documentos::documento(_dm3().ConnecDm3, int(documento)); });
    T_frmEntrega e(this);
    e.documento = QString::number(documento);
    if (!ClientDataSetDoc.isEmpty()) {
        const auto c = [&](const char* n) { return ClientDataSetDoc.field(0, QString::fromLatin1(n)); };
        e.codCliente = c("codigocliente").asInteger();
        e.txtrecebedor->setText(c("responsavelreceber").asString());
        e.txtendent->setText(c("enderecoentrega").asString());
        e.txtnument->setText(c("numeroentrega").asString());
        e.txtbaient->setText(c("bairroentrega").asString());
        e.txtcidadeent->setText(c("cidadeentrega").asString());
        e.txtentrega->setText(c("obsentrega").asString());
        e.TxtCep->setText(c("cepentrega").asString());
        e.cbohora->setEditText(c("horaentrega").asString().left(5));
        if (c("dataentrega").asDate().isValid())
            e.DataEnt->setDate(c("dataentrega").asDate());
    }
    e.showModal();
    ui::comErroMostrado([&] { ClientDataSetDoc = documentos::documento(_dm3().ConnecDm3, int(documento)); });
    preencherEntrega();
}

void T_frmaentregar::btclienteClick()
{
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, {});
    if (r.escolhido && !r.vazio())
        txtnome->setText(r.cliente.field(0, QStringLiteral("nome")).asString());
}

bool T_frmaentregar::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && ui::Form::focoEntreCampos(event) &&
        isVisible()) {
        if (event->type() == QEvent::FocusIn && watched == txtqtd)
            escolherLinha();
        else if (event->type() == QEvent::FocusIn && watched == cbofilial)
            cbofilialEnter();
        else if (event->type() == QEvent::FocusOut && watched == txtqtd && QApplication::focusWidget() != btsair)
            txtqtdExit();
    }
    return ui::Form::eventFilter(watched, event);
}
