#include "stock/screens/T_frmAssistenciaInc.h"
#include "platform/ui/ErroAplicacao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"
#include "stock/Retencao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

void aviso(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

} // namespace

T_frmAssistenciaInc::T_frmAssistenciaInc(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Retenção de produtos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Retenção - Assistência ou Consignação"), this));
    auto* campos = new QFormLayout;
    txtcodigo = new QLineEdit(this);
    txtcodigo->setMaxLength(13);
    lblProduto = new QLabel(this);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(txtcodigo);
    linhaCodigo->addWidget(lblProduto, 1);
    campos->addRow(QStringLiteral("Cód. Produto :"), linhaCodigo);
    txtQtd = new QLineEdit(this);
    ui::campoNumerico(txtQtd, ui::TipoNumero::Decimal);
    campos->addRow(QStringLiteral("Qtd. retida :"), txtQtd);
    Cbotipo = new QComboBox(this);
    Cbotipo->addItems(retencao::tipos());
    Cbotipo->setCurrentIndex(-1);
    campos->addRow(QStringLiteral("Tipo :"), Cbotipo);
    cbobaixar = new QComboBox(this);
    cbobaixar->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    btInfoBaixar = new QPushButton(QStringLiteral("?"), this);
    btInfoBaixar->setFixedWidth(24);
    btInfoBaixar->setFocusPolicy(Qt::NoFocus);
    auto* linhaBaixar = new QHBoxLayout;
    linhaBaixar->addWidget(cbobaixar, 1);
    linhaBaixar->addWidget(btInfoBaixar);
    campos->addRow(QStringLiteral("Baixar do estoque:"), linhaBaixar);
    cboAssist = new QComboBox(this);
    cboAssist->setEditable(true);
    campos->addRow(QStringLiteral("Destino :"), cboAssist);
    txtPrevisao = new QDateEdit(this);
    txtPrevisao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtPrevisao->setCalendarPopup(true);
    campos->addRow(QStringLiteral("Previsão :"), txtPrevisao);
    txtContacto = new QLineEdit(this);
    txtContacto->setMaxLength(70);
    campos->addRow(QStringLiteral("Contacto :"), txtContacto);
    memObs = new QPlainTextEdit(this);
    memObs->setFixedHeight(60);
    campos->addRow(QStringLiteral("Observação :"), memObs);
    raiz->addLayout(campos);
    auto* botoes = new QHBoxLayout;
    btNovo = new QPushButton(QStringLiteral("&Incluir"), this);
    btconsulta = new QPushButton(QStringLiteral("&Consultar"), this);
    btconsulta->setEnabled(false); // the retained products' consultation is not part of this program yet
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    for (QPushButton* b : {btNovo, btconsulta, btFechar})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    const std::pair<QObject*, const char*> nomes[] = {
        {txtcodigo, "txtcodigo"}, {txtQtd, "txtQtd"},           {Cbotipo, "Cbotipo"},         {cbobaixar, "cbobaixar"},
        {cboAssist, "cboAssist"}, {txtPrevisao, "txtPrevisao"}, {txtContacto, "txtContacto"}, {memObs, "memObs"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));
    connect(btNovo, &QPushButton::clicked, this, &T_frmAssistenciaInc::btNovoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btInfoBaixar, &QPushButton::clicked, this, [] {
        aviso(QStringLiteral("Nas configurações, aba estoque, você pode habilitar ou desabilitar essa escolha."), u'I');
    });
}

QString T_frmAssistenciaInc::filialDaRetencao() const
{
    return filial.isEmpty() ? glb_filial : filial.left(5);
}

void T_frmAssistenciaInc::FormShow()
{
    txtPrevisao->setDate(glb_data);
    if (parametrosAtuais().cf.sim(QStringLiteral("retidosbaixarestoque"))) {
        cbobaixar->setCurrentIndex(0);
        cbobaixar->setEnabled(false);
    }
    ui::comErroMostrado([this] {
        cboAssist->clear();
        cboAssist->addItems(retencao::destinos(_dm().ConnecDm));
        cboAssist->setCurrentIndex(-1);
        cboAssist->setEditText(QString());
    });
    if (!txtcodigo->text().isEmpty())
        ui::comErroMostrado([this] { carregarProduto(); });
    (txtcodigo->isEnabled() ? static_cast<QWidget*>(txtcodigo) : txtQtd)->setFocus();
}

bool T_frmAssistenciaInc::carregarProduto()
{
    produto_ = retencao::produto(_dm().ConnecDm, filialDaRetencao(), txtcodigo->text());
    if (produto_.isEmpty())
        return false;
    txtcodigo->setText(produto_.field(0, QStringLiteral("codigo")).asString());
    lblProduto->setText(produto_.field(0, QStringLiteral("descricao")).asString());
    return true;
}

void T_frmAssistenciaInc::btNovoClick()
{
    bool achou = false;
    if (!ui::comErroMostrado([&] { achou = carregarProduto(); }))
        return;
    if (!achou) {
        aviso(QStringLiteral("Código não encontrado !! !"), u'C');
        txtcodigo->setFocus();
        return;
    }
    if (Cbotipo->currentIndex() < 0) {
        aviso(QStringLiteral("Escolha um tipo !"), u'I');
        Cbotipo->setFocus();
        return;
    }
    const QString destino = cboAssist->currentText().trimmed();
    if (destino.isEmpty()) {
        aviso(QStringLiteral("Escolha um destino!"), u'I');
        cboAssist->setFocus();
        return;
    }
    bool cadastrado = false;
    for (int i = 0; i < cboAssist->count(); ++i)
        cadastrado = cadastrado || cboAssist->itemText(i) == destino;
    if (!cadastrado) {
        aviso(QStringLiteral("Destino não está cadastrado !"), u'C');
        return;
    }
    const Currency estoque = produto_.field(0, QStringLiteral("quantidade")).asCurrency();
    const std::optional<Currency> qtd = Currency::parse(QStringView(txtQtd->text()).trimmed());
    if (!qtd || *qtd <= Currency()) {
        aviso(QStringLiteral("Digite uma quantidade maior que zero!"), u'C');
        txtQtd->setText(estoque.toString(2));
        txtQtd->setFocus();
        return;
    }
    const bool baixar = cbobaixar->currentText().startsWith(QLatin1Char('S'));
    if (baixar && *qtd > estoque) {
        aviso(QStringLiteral("Quantidade digitada excede a quantidade existente!"), u'C');
        txtQtd->setText(estoque.toString(2));
        return;
    }
    if (!acesso::temDireito(QStringLiteral("estreter")) &&
        !acesso::pedirLiberacao(QStringLiteral("estreter"), QStringLiteral("Retenção de produtos")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma retenção ?"), u'Q', {mbSim, mbNao}))
        return;
    retencao::Retencao r;
    r.filial = filialDaRetencao();
    r.codigo = txtcodigo->text();
    r.produto = lblProduto->text();
    r.quantidade = *qtd;
    r.tipo = Cbotipo->currentText();
    r.baixarEstoque = baixar;
    r.assistencia = destino;
    r.previsao = txtPrevisao->date();
    r.contacto = txtContacto->text();
    r.obs = memObs->toPlainText();
    retencao::Resultado res = retencao::Resultado::Feita;
    if (!ui::comErroMostrado([&] { res = retencao::reter(_dm().ConnecDm, sessaoAtual(), r); }))
        return;
    if (res == retencao::Resultado::ProdutoAusente) {
        aviso(QStringLiteral("Código não encontrado !! !"), u'C');
        return;
    }
    if (res == retencao::Resultado::QuantidadeMaior) {
        aviso(QStringLiteral("Quantidade digitada excede a quantidade existente!"), u'C');
        return;
    }
    if (txtcodigo->isEnabled())
        txtcodigo->setFocus();
    else
        accept();
    aviso(QStringLiteral("Incluído com sucesso !"), u'I');
}
