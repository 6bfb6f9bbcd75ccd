#include "sales_reports/screens/T_frmComissIndValor.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/screens/ComissaoTelas.h"
#include "sales_reports/screens/ListagensComissao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

T_frmComissIndValor::T_frmComissIndValor(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmComissIndValor"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Comissão de vendedores por valor"), this));
    auto* topo = new QHBoxLayout;
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setEditable(true);
    cbofilial->lineEdit()->setMaxLength(5);
    cbofilial->setMinimumWidth(160);
    cboVend = new QComboBox(this);
    cboVend->setObjectName(QStringLiteral("cboVend"));
    cboVend->setEditable(true);
    cboVend->setMinimumWidth(200);
    dataI = new QDateEdit(relogio::hoje(), this);
    dataI->setObjectName(QStringLiteral("dataI"));
    dataf = new QDateEdit(relogio::hoje(), this);
    dataf->setObjectName(QStringLiteral("dataf"));
    for (QDateEdit* d : {dataI, dataf})
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    topo->addWidget(new QLabel(QStringLiteral("Filial:"), this));
    topo->addWidget(cbofilial);
    topo->addWidget(new QLabel(QStringLiteral("Vendedor:"), this));
    topo->addWidget(cboVend);
    topo->addWidget(new QLabel(QStringLiteral("Período:"), this));
    topo->addWidget(dataI);
    topo->addWidget(new QLabel(QStringLiteral("a"), this));
    topo->addWidget(dataf);
    raiz->addLayout(topo);
    auto* grupo = new QGroupBox(QStringLiteral("Tipos de valores a serem inclusos na comissão"), this);
    auto* lg = new QGridLayout(grupo);
    auto caixa = [&](const char* nome, const QString& texto, bool marcado, int l, int col) {
        auto* b = new QCheckBox(texto, grupo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setChecked(marcado);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        lg->addWidget(b, l, col);
        return b;
    };
    chkDinheiro = caixa("chkDinheiro", QStringLiteral("Dinheiro"), true, 0, 0);
    chkCartao = caixa("chkCartao", QStringLiteral("Cartão"), true, 0, 1);
    chkCheque = caixa("chkCheque", QStringLiteral("Cheque"), true, 0, 2);
    chkCR = caixa("chkCR", QStringLiteral("Crediário (CR)"), true, 0, 3);
    chkFN = caixa("chkFN", QStringLiteral("Financeira (FN)"), true, 1, 0);
    chkDevolucao = caixa("chkDevolucao", QStringLiteral("Devolução"), true, 1, 1);
    chkRecebimento = caixa("chkRecebimento", QStringLiteral("Recebimento"), false, 1, 2);
    raiz->addWidget(grupo);
    Grid = new QTableWidget(9, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setColumnWidth(0, 150);
    Grid->setColumnWidth(1, 88);
    Grid->setColumnWidth(2, 85);
    for (int r = 0; r < 9; ++r)
        Grid->setRowHeight(r, 22);
    Grid->setMinimumSize(150 + 88 + 85 + 6, 9 * 22 + 6);
    raiz->addWidget(Grid);
    auto* pagos = new QHBoxLayout;
    lblPagos = new QLabel(QStringLiteral("0.00"), this);
    lblPagos->setObjectName(QStringLiteral("lblPagos"));
    lblRestante = new QLabel(QStringLiteral("0.00"), this);
    lblRestante->setObjectName(QStringLiteral("lblRestante"));
    pagos->addWidget(new QLabel(QStringLiteral("Valores já pagos R$:"), this));
    pagos->addWidget(lblPagos);
    pagos->addWidget(new QLabel(QStringLiteral("Restante R$:"), this));
    pagos->addWidget(lblRestante);
    pagos->addStretch();
    raiz->addLayout(pagos);
    auto* botoes = new QHBoxLayout;
    btProcessa = ui::Form::botaoNomeado(this, "btProcessa", QStringLiteral("&Processa"));
    btImprimir = ui::Form::botaoNomeado(this, "btImprimir", QStringLiteral("Imprimir"));
    btPagar = ui::Form::botaoNomeado(this, "btPagar", QStringLiteral("Pagar comissão"));
    btSair = ui::Form::botaoNomeado(this, "btSair", QStringLiteral("&Sair"));
    for (QPushButton* b : {btProcessa, btImprimir, btPagar, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    cbofilial->installEventFilter(this);
    cboVend->installEventFilter(this);
    connect(btProcessa, &QPushButton::clicked, this, &T_frmComissIndValor::btProcessaClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmComissIndValor::btImprimirClick);
    connect(btPagar, &QPushButton::clicked, this, &T_frmComissIndValor::btPagarClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::close);
    preencherGrade();
}

bool T_frmComissIndValor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event) && isVisible()) {
        if (watched == cbofilial)
            ui::comErroMostrado([&] { cbofilialEnter(); });
        else if (watched == cboVend)
            ui::comErroMostrado([&] { cboVendEnter(); });
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmComissIndValor::cbofilialEnter()
{
    comissao::preencherFiliais(cbofilial);
}

void T_frmComissIndValor::cboVendEnter()
{
    comissao::preencherVendedores(cboVend, filial(), true);
}

QString T_frmComissIndValor::filial() const
{
    return cbofilial->currentText().left(5).trimmed();
}

// The seller code, empty for "Todos".
QString T_frmComissIndValor::vendedor() const
{
    const QString t = cboVend->currentText().trimmed();
    return t == QLatin1String("Todos") ? QString() : t.left(3).trimmed();
}

comissao::Tipos T_frmComissIndValor::tipos() const
{
    comissao::Tipos t;
    t.dinheiro = chkDinheiro->isChecked();
    t.cartao = chkCartao->isChecked();
    t.cheque = chkCheque->isChecked();
    t.crediario = chkCR->isChecked();
    t.financeira = chkFN->isChecked();
    t.devolucao = chkDevolucao->isChecked();
    t.recebimento = chkRecebimento->isChecked();
    return t;
}

void T_frmComissIndValor::aviso(const QString& texto, QWidget* foco)
{
    mensagem = texto;
    if (foco)
        foco->setFocus();
    T_frmMensagens::Mensagem(texto, u'I', {mbOk});
}

void T_frmComissIndValor::btProcessaClick()
{
    if (filial().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial !"), cbofilial);
        return;
    }
    if (cboVend->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um vendedor!"), cboVend);
        return;
    }
    valores_ = comissao::PorValores();
    const comissao::Tipos t = tipos();
    comissao::FonteRecebimento fonte = comissao::FonteRecebimento::Caixa;
    if (t.recebimento &&
        T_frmMensagens::Mensagem(QStringLiteral("Calcular as comissões apenas por parcelas quitadas ?"), u'Q',
                                 {mbSim, mbNao}))
        fonte = comissao::FonteRecebimento::ParcelasQuitadas;
    ui::comErroMostrado([&] {
        Connection& c = _dm().ConnecDm;
        valores_ = comissao::porValores(c, filial(), dataI->date(), dataf->date(), vendedor(), t, fonte);
        tiposProcessados_ = t;
        const QString codigo = vendedor();
        const Currency pago = codigo.isEmpty() ? Currency() : comissao::pagoVendedor(c, codigo, dataI->date());
        lblPagos->setText(pago.format(u"##0.00"));
        lblRestante->setText((valores_.ComissaoLiq() - pago).format(u"##0.00"));
    });
    preencherGrade();
}

void T_frmComissIndValor::preencherGrade()
{
    const comissao::PorValores& p = valores_;
    const QStringList rotulos{QStringLiteral("Dinheiro R$:"),  QStringLiteral("Cheque R$:"),
                              QStringLiteral("Cartão R$:"),    QStringLiteral("Crediário R$:"),
                              QStringLiteral("Recebimento:"),  QStringLiteral("Financeira R$:"),
                              QStringLiteral("Devolução R$:"), QStringLiteral("TOTAIS R$:")};
    const std::vector<std::pair<Currency, Currency>> v{
        {p.Dinheiro, p.ComisDH},    {p.Cheque, p.ComisCH},
        {p.cartao, p.ComisCA},      {p.crediario, p.comisCR},
        {p.recebimento, p.ComisRC}, {p.financeira, p.comisFN},
        {p.devolucao, p.comisDV},   {p.ComissaoValor(), p.ComissaoLiq()}};
    Grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("VALORES R$")));
    Grid->setItem(0, 2, new QTableWidgetItem(QStringLiteral("COMISSÃO R$")));
    for (int i = 0; i < 8; ++i) {
        Grid->setItem(i + 1, 0, new QTableWidgetItem(rotulos[i]));
        Grid->setItem(i + 1, 1, new QTableWidgetItem(v[i].first.format(u"##,##0.00")));
        Grid->setItem(i + 1, 2, new QTableWidgetItem(v[i].second.format(u"##,##0.00")));
    }
}

void T_frmComissIndValor::btImprimirClick()
{
    if (filial().isEmpty()) {
        aviso(QStringLiteral("Selecione uma filial!"), cbofilial);
        return;
    }
    if (cboVend->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione um vendedor !"), cboVend);
        return;
    }
    ui::comErroMostrado([&] {
        comissao::visualizar(comissao::relatorioPorValores(comissao::cabecalhoDaSessao(dataI->date(), dataf->date()),
                                                           cboVend->currentText(), cbofilial->currentText(), valores_,
                                                           tipos()),
                             this);
    });
}

void T_frmComissIndValor::btPagarClick()
{
    ui::comErroMostrado([&] {
        mensagem = comissao::pagarComissao(this, comissao::Beneficiario::Vendedor, vendedor(), lblRestante->text());
    });
}
