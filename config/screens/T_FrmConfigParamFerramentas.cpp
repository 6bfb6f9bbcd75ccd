// The tools of the parameters window that act at once: the fiscal printer's tools on the page "ECF
// ligado a este Terminal", the re-pricing of the products with the financing rate, the salaries of the
// employees paid in minimum wages, the shortcuts to the interest tables and the CFOP operations, the
// LPT1 capture box, and the help buttons beside single fields.

#include "config/Reajuste.h"
#include "config/Servicos.h"
#include "config/screens/T_FrmConfigParam.h"
#include "config/screens/T_FrmTabJuros.h"
#include "config/screens/T_frmOperacao.h"
#include "core/DataModules.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "fiscal/FerramentasECF.h"
#include "fiscal/Servicos.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// Used twice: quoted in the help text of the printing fields and put as the starting text of the
// LPT1 box.
const QString comandoLpt1 = QStringLiteral("net use lpt1 \\\\servidor\\epson /persistent:yes");

// One help button: chave names the field it stands beside, texto is what its message shows, and a
// null endereco means no browser is opened. The char pointers own nothing; they point at string
// literals.
struct Ajuda {
    const char* chave;
    QString texto;
    const char* endereco = nullptr; // opened in the browser after the message
};

QString seMarcado(const QString& depois)
{
    return QStringLiteral("Se for marcado 'Sim'") + depois;
}

// The table behind the "?" buttons that montarFerramentas creates, built on the first call and
// handed out by reference afterwards. A key must be one that campo finds on a form page, or its
// entry gets no button.
const std::vector<Ajuda>& ajudas()
{
    static const QString impressao =
        QStringLiteral("Por padrão essa opção é'S'Se você usar 'N' e imprime em impressoras na rede, então"
                       "é preciso mapear a porta da impressora.Exemplo de mapeamento no windows XP/2000/98/me:"
                       " 1 - Abra o prompt de comando 2 - digite '") +
        comandoLpt1 + QLatin1Char('\'');
    static const std::vector<Ajuda> lista = {
        {"negociacaojurosnavenda",
         QStringLiteral("Na hora da venda após escolher a tabela de juros o vendedor pode alterar o valor do mesmo ( "
                        "acrescentar ou diminuir).O preço do produto se ajusta de acordo com esse valor. Pois o valor "
                        "é transformado em percentual, automaticamente ")},
        {"maximodescontogerencial",
         QStringLiteral("O desconto gerencial trata-se de uma configuação para flexibilizar a negociação a qual pode "
                        "exceder as configurações padrões.Aplica-se esta configuração sobre o total da venda, na "
                        "finalização da transação financeira.")},
        {"perclasse", seMarcado(QStringLiteral(" para esta opção o PDV é automaticamente desativado !"))},
        {"posicaocodigobalanca",
         QStringLiteral("Exemplo: Cód. Barra 2 | 004100 || 000944 ||   NaPosição padrão 2 - 4 Coloque  no campo "
                        "códigode  barras  no cadastro   do produto   o   número 0041   que  corresponde a leitura  "
                        "inicial  na   2a.posição  do  código com 4 caracteres.")},
        {"totalnofinalcodbalanca",
         QStringLiteral("(S)im transforma o final do código de barra da balança no total(N)ão transforma o final do "
                        "código de barras da balança em quantidade.VERIFIQUE A FORMA DE GERAÇÃO DA ETIQUETA DA SUA "
                        "BALANÇA")},
        {"operadordigitarsenhanaprevenda",
         seMarcado(QStringLiteral(" para esta opção você deve associar os códigos dos vendedores aos operadores !"))},
        {"vendaimportadavnfe",
         seMarcado(QStringLiteral(" para esta opção o TOLV.net fará importação dos davs para impressão da NFe no "
                                  "TOLV.net. "))},
        {"mostrarprecominimo",
         QStringLiteral("Mostra preço do produto com desconto máximo do ítem na tela de pesquisa.")},
        {"entradaperguntaalteracusto",
         QStringLiteral("Se estiver marcado (Sim) o sistema pergunta ao operador se deseja alterar preço e custo na "
                        "entrada  de produtos, caso marcado (Não) o sistema atualiza automaticamente os preços e "
                        "custos se o operador tem acesso para alteração de preços e custos, se não, o sistema não "
                        "atualiza preços e custos e mostra uma mensagem na tela avisando.")},
        {"escolherfiliallctdb",
         seMarcado(QStringLiteral(" O operador pode abrir caixa em qualquer filial e ter 2 caixas aberto em filiais "
                                  "distintas. Esta restrição foi criada para permitir lançar o débito do cliente "
                                  "escolhendo a filial que originou débito do cliente. "))},
        {"ecf.usargerenciador", impressao},
        {"ecf.impdiretolpt1", impressao},
        {"ecf.setupimpressora", impressao},
        {"ecf.modelocupom",
         QStringLiteral("Se a opção 'Usar TEF' estiver habilitada não serão impressos cupom ou carnet.")},
        {"modelodocfiscal",
         QStringLiteral("Modelo de Documento Fiscal. Exemplo: Cód: 55 - Nota Fiscal Eletrônica, Cód: 01 - Nota "
                        "Fiscal, modelos 1 e 1-A; Cód.: 02 Nota Fiscal de Venda a Consumidor, modelo 2 Se "
                        "estamáquina estiver conectada a internet abrirá em seguida o site da SEFAZ "),
         "http://www.sintegra.gov.br/"},
        {"csll", QStringLiteral("CSLL - Contribuição Social sobre Lucro Líquido "),
         "https://www.gov.br/receitafederal/pt-br/assuntos/orientacao-tributaria/tributos/csll"},
        {"irrf",
         QStringLiteral("IRRF/PF – Imposto de Renda Retido na Fonte – Pessoa Física. É o imposto de renda da pessoa "
                        "física que é retido no ato do pagamento do salário, pro labore, férias, 13o salário e outras "
                        "vantagens pessoais. Esse desconto mensal (IRRF) não isenta o Contribuinte do pagamento do  "
                        "imposto de renda remanescente apurado quando da apresentação de sua Declaração de "
                        "Rendimentos (Declaração de Ajuste Anual) no ano seguinte.")},
    };
    return lista;
}


// Reduces the text of the model list to its first character, the form in which the fiscal
// functions called below take a model. A text starting with "2 - " gives '2'; an empty one gives
// '0', so at(0) isn't reached on an empty string.
QChar modeloDe(const QString& texto)
{
    return texto.isEmpty() ? QLatin1Char('0') : texto.at(0);
}

} // namespace

// Puts a button to the right of an existing field without losing its row in the form: a row widget
// takes the field's place, and field and button go inside it. Returns nullptr when the field is
// unknown or its parent has no form layout. After the call the field's parent is the new row,
// whose layout is horizontal, so a second call for the same field returns nullptr, and code that
// needs the page must go up two parents.
QPushButton* T_FrmConfigParam::botaoAoLado(const QString& chave, const QString& texto)
{
    QWidget* w = campo(chave);
    auto* forma = w ? qobject_cast<QFormLayout*>(w->parentWidget()->layout()) : nullptr;
    if (!forma)
        return nullptr;
    auto* linha = new QWidget(w->parentWidget());
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    // replaceWidget gives back the layout item that held the field and leaves it to the caller.
    // Deleting the item frees that wrapper, not the field, which the next line moves into the row.
    delete forma->replaceWidget(w, linha);
    h->addWidget(w, 1);
    auto* b = new QPushButton(texto, linha);
    b->setFocusPolicy(Qt::ClickFocus);
    h->addWidget(b);
    return b;
}

// Adds the tools to pages that already exist, so the fields, pcEcf and their form layouts must be
// built before this runs. The order inside matters too: botaoAoLado changes a field's parent, and
// two places below depend on whether that has happened yet.
void T_FrmConfigParam::montarFerramentas()
{
    // The printer's tools, below the copy button of the printer page, and the rate page beside it.
    gbFerramentasEcf = new QGroupBox(QStringLiteral("Ferramentas ECF"), this);
    auto* gf = new QHBoxLayout(gbFerramentasEcf);
    btCadastrarAliquotas = new QPushButton(QStringLiteral("Cadastrar Alíquotas"), gbFerramentasEcf);
    btExibirAliquotas = new QPushButton(QStringLiteral("Exibir alíquotas"), gbFerramentasEcf);
    btImprimirConf = new QPushButton(QStringLiteral("Imprimir Conf."), gbFerramentasEcf);
    for (QPushButton* b : {btCadastrarAliquotas, btExibirAliquotas, btImprimirConf})
        gf->addWidget(b);
    qobject_cast<QFormLayout*>(pcEcf->widget(0)->layout())->addRow(gbFerramentasEcf);

    pnlAliquota = new QFrame(this);
    pnlAliquota->setObjectName(QStringLiteral("pnlAliquota"));
    pnlAliquota->setFrameShape(QFrame::StyledPanel);
    auto* pa = new QVBoxLayout(pnlAliquota);
    pa->addWidget(new QLabel(QStringLiteral("Cadastramento de alíquotas para ECF"), pnlAliquota));
    auto* fa = new QFormLayout;
    txtAliquota = new QLineEdit(pnlAliquota);
    txtAliquota->setObjectName(QStringLiteral("txtAliquota"));
    // Two digits, a comma and two digits, with "_" shown for blanks. With a mask, text() leaves
    // the blanks out, so an untouched box reads "," and not an empty string; btAliquotaOkClick
    // tests it with taxaValida rather than for emptiness.
    txtAliquota->setInputMask(QStringLiteral("99,99;_"));
    fa->addRow(QStringLiteral("Valor da Alíquota:"), txtAliquota);
    auto* situacao = new QGroupBox(QStringLiteral("Situação"), pnlAliquota);
    auto* ls = new QHBoxLayout(situacao);
    rbIcms = new QRadioButton(QStringLiteral("ICMS"), situacao);
    rbIss = new QRadioButton(QStringLiteral("ISS"), situacao);
    // One of the two stays set from here on, since radio buttons of one parent exclude each other;
    // that is why btAliquotaOkClick can look at rbIss alone.
    rbIcms->setChecked(true);
    ls->addWidget(rbIcms);
    ls->addWidget(rbIss);
    fa->addRow(situacao);
    pa->addLayout(fa);
    pa->addWidget(
        new QLabel(QStringLiteral("Atenção\r\n\r\nAlíquotas cadastradas \r\nnão poderão ser apagadas !"), pnlAliquota));
    auto* ba = new QHBoxLayout;
    btAliquotaOk = new QPushButton(QStringLiteral("OK"), pnlAliquota);
    btAliquotaCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlAliquota);
    ba->addStretch();
    ba->addWidget(btAliquotaOk);
    ba->addWidget(btAliquotaCancelar);
    pa->addLayout(ba);
    // Starts hidden. The panel shares the form with pcEcf and the two swap places:
    // btCadastrarAliquotasClick shows the panel, btAliquotaCancelarClick brings pcEcf back.
    pnlAliquota->hide();
    auto* terminal = qobject_cast<QFormLayout*>(pcEcf->parentWidget()->layout());
    terminal->addRow(pnlAliquota);

    connect(btCadastrarAliquotas, &QPushButton::clicked, this, &T_FrmConfigParam::btCadastrarAliquotasClick);
    connect(btExibirAliquotas, &QPushButton::clicked, this, &T_FrmConfigParam::btExibirAliquotasClick);
    connect(btImprimirConf, &QPushButton::clicked, this, &T_FrmConfigParam::btImprimirConfClick);
    connect(btAliquotaOk, &QPushButton::clicked, this, &T_FrmConfigParam::btAliquotaOkClick);
    connect(btAliquotaCancelar, &QPushButton::clicked, this, &T_FrmConfigParam::btAliquotaCancelarClick);
    // activated fires on a choice by the operator, not when code sets the list, so code that loads
    // the model must call avaliarFerramentasEcf itself. That method reads just "ecf.modelo",
    // whichever of the three lists changed.
    for (const char* lista : {"ecf.modelo", "ecf.impressoracheque", "ecf.modelogaveta"})
        connect(qobject_cast<QComboBox*>(campo(QString::fromLatin1(lista))), &QComboBox::activated, this,
                &T_FrmConfigParam::avaliarFerramentasEcf);

    // Tools acting on other tables, and the shortcuts.
    btReajustarPrecos = botaoAoLado(QStringLiteral("taxafinanciamento"), QStringLiteral("Reajustar preços"));
    btReajustarPrecos->setToolTip(QStringLiteral("Reajustar o preço de todos os produtos com a taxa de financiamento"));
    connect(btReajustarPrecos, &QPushButton::clicked, this, &T_FrmConfigParam::btReajustarPrecosClick);
    new ui::SaidaDoCampo(campo(QStringLiteral("valorsalario")), [this] { salarioMinimoSaida(); });
    btTabelasJuros = new QPushButton(QStringLiteral("Atalho para &Tabelas de Juros do Crediário"), this);
    // Two parents up, because the button added above already wrapped the rate field in a row: the
    // first parent is that row, the second is the form page.
    qobject_cast<QFormLayout*>(campo(QStringLiteral("taxafinanciamento"))->parentWidget()->parentWidget()->layout())
        ->addRow(btTabelasJuros);
    connect(btTabelasJuros, &QPushButton::clicked, this, &T_FrmConfigParam::btTabelasJurosClick);
    btCfopSaida = botaoAoLado(QStringLiteral("cfopsaida"), QStringLiteral("..."));
    btCfopSaida->setToolTip(QStringLiteral("selecionar ou cadastrar cfop"));
    connect(btCfopSaida, &QPushButton::clicked, this, &T_FrmConfigParam::btCfopSaidaClick);
    // The booklet and label layout designer (printing), when app/ installed it.
    btGeradorCarne = botaoAoLado(QStringLiteral("numerocarnegerador"), QStringLiteral("..."));
    btGeradorEtiqueta = botaoAoLado(QStringLiteral("numeroetiquetagerador"), QStringLiteral("..."));
    for (QPushButton* b : {btGeradorCarne, btGeradorEtiqueta}) {
        b->setToolTip(QStringLiteral("Gerador de Carnês e Etiquetas"));
        // With no designer installed the hook is empty and both buttons stay disabled, so
        // btGeradorClick can call it without testing it.
        b->setEnabled(bool(config::servicos().geradorLayouts));
        connect(b, &QPushButton::clicked, this, &T_FrmConfigParam::btGeradorClick);
    }

    auto* utils = new QGroupBox(QStringLiteral("Utils"), this);
    auto* lu = new QHBoxLayout(utils);
    lu->addWidget(new QLabel(QStringLiteral("Executar captura da porta lpt1 :"), utils));
    txtCapturaLpt1 = new QLineEdit(comandoLpt1, utils);
    txtCapturaLpt1->setObjectName(QStringLiteral("txtCapturaLpt1"));
    lu->addWidget(txtCapturaLpt1, 1);
    btCapturaLpt1 = new QPushButton(QStringLiteral("Executar"), utils);
    lu->addWidget(btCapturaLpt1);
    // Must come before the help loop: "ecf.impdiretolpt1" gets a help button there, and from then
    // on its parent would be the row, whose layout isn't a form, so the cast on the next line
    // would give null.
    QWidget* paginaImpressao = campo(QStringLiteral("ecf.impdiretolpt1"))->parentWidget();
    qobject_cast<QFormLayout*>(paginaImpressao->layout())->addRow(utils);
    connect(btCapturaLpt1, &QPushButton::clicked, this, &T_FrmConfigParam::btCapturaLpt1Click);

    for (const Ajuda& a : ajudas()) {
        const QString chave = QString::fromLatin1(a.chave);
        QPushButton* b = botaoAoLado(chave, QStringLiteral("?"));
        if (!b)
            continue;
        b->setObjectName(QStringLiteral("ajuda_") + chave);
        botoesAjuda.insert(chave, b);
        const QString texto = a.texto;
        const char* endereco = a.endereco;
        connect(b, &QPushButton::clicked, this, [texto, endereco] {
            T_frmMensagens::Mensagem(texto, u'I', {mbOk});
            if (endereco)
                ui::abrirEndereco(QUrl(QString::fromLatin1(endereco)));
        });
    }
}

// The designer gets this window as its argument; when it returns, the generator lists are filled
// again so that they match what was left there.
void T_FrmConfigParam::btGeradorClick()
{
    config::servicos().geradorLayouts(this);
    preencherListasGerador();
}

// Fits the tools to the printer chosen on the screen, saved or not: the whole group is shown or
// hidden, and each button is enabled by its own flag for that model.
void T_FrmConfigParam::avaliarFerramentasEcf()
{
    const fiscal::FerramentasModelo f = fiscal::ferramentasDoModelo(modeloDe(texto(QStringLiteral("ecf.modelo"))));
    gbFerramentasEcf->setVisible(f.grupo);
    btCadastrarAliquotas->setEnabled(f.cadastrarAliquotas);
    btExibirAliquotas->setEnabled(f.exibirAliquotas);
    btImprimirConf->setEnabled(f.imprimirConfiguracao);
}

// An operator with the "gerente" right goes straight on; from others a release is asked, and a
// refusal leaves the page as it was.
void T_FrmConfigParam::btCadastrarAliquotasClick()
{
    if (!acesso::temDireito(QStringLiteral("gerente")) &&
        !acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Cadastrar Alíquotas na ECF"),
                                acesso::PedidoRemoto{}))
        return;
    pcEcf->hide();
    pnlAliquota->show();
    txtAliquota->setFocus();
}

// Programs one rate into the printer and keeps the panel open with the focus back in the box, so
// several rates can be entered in a row. A rate that taxaValida turns down doesn't reach
// ProgramarAliquotaECF.
void T_FrmConfigParam::btAliquotaOkClick()
{
    if (!fiscal::taxaValida(txtAliquota->text())) {
        T_frmMensagens::Mensagem(QStringLiteral("Digite o valor da alíquota no formato 99,99 !"), u'C', {mbOk});
        txtAliquota->setFocus();
        return;
    }
    fiscal::mostrar(fiscal::ProgramarAliquotaECF(modeloDe(texto(QStringLiteral("ecf.modelo"))), txtAliquota->text(),
                                                 rbIss->isChecked()));
    txtAliquota->setFocus();
}

void T_FrmConfigParam::btAliquotaCancelarClick()
{
    pnlAliquota->hide();
    pcEcf->show();
}

// Copies the positions given for the chosen model into the printer fields. The keys come without a
// prefix, so a key "x" lands in the field "ecf.x"; fields that have no key in the result keep
// their value. A notice, if there is one, is shown after the fields are filled.
void T_FrmConfigParam::posicoesDoModelo()
{
    const fiscal::PosicoesImpressora p = fiscal::PosicoesDaImpressora(modeloDe(texto(QStringLiteral("ecf.modelo"))));
    for (auto it = p.posicoes.cbegin(); it != p.posicoes.cend(); ++it)
        setTexto(QStringLiteral("ecf.") + it.key(), it.value());
    if (!p.aviso.isEmpty())
        T_frmMensagens::Mensagem(p.aviso, u'C', {mbOk});
}

void T_FrmConfigParam::btExibirAliquotasClick()
{
    fiscal::mostrar(fiscal::ExibirAliquotasECF(modeloDe(texto(QStringLiteral("ecf.modelo")))));
}

void T_FrmConfigParam::btImprimirConfClick()
{
    fiscal::mostrar(fiscal::ImprimirConfiguracaoECF(modeloDe(texto(QStringLiteral("ecf.modelo")))));
}

// Three gates stand before any price changes: a release for "estcusto", asked here without looking
// at temDireito first, then a Yes to the question, then the database call, whose count is shown
// only if it ended without an error.
void T_FrmConfigParam::btReajustarPrecosClick()
{
    if (!acesso::pedirLiberacao(QStringLiteral("estcusto"), QStringLiteral("Alteração de preços dos produtos  "),
                                acesso::PedidoRemoto{}))
        return;
    if (!T_frmMensagens::Mensagem(
            QStringLiteral(
                "Reajustar o preço de TODOS os produtos com a nova margem de financiamento?\n\rEsta operação "
                "irá alterar TODOS os preços de vendas e não poderá ser desfeita. \n\rSe não tem certeza "
                "do que está fazendo, por favor clique em NÃO para cancelar!"),
            u'Q', {mbNao, mbSim}))
        return;
    const Currency taxa = ui::valorDigitado(texto(QStringLiteral("taxafinanciamento"))).value_or(Currency());
    qint64 alterados = 0;
    if (ui::comErroMostrado(
            [&] { alterados = config::reajustarPrecosFinanciamento(_dm().ConnecDm, sessaoAtual(), taxa); }))
        T_frmMensagens::Mensagem(QString::number(alterados) + QStringLiteral(" produtos alterados."), u'I', {mbOk});
}

// Once the "rotconf" release is granted, alteracoesLiberadas_ remembers it and the operator isn't
// asked again. A refusal leaves the flag false, so the next change asks anew.
bool T_FrmConfigParam::liberarAlteracoes()
{
    if (alteracoesLiberadas_ || acesso::temDireito(QStringLiteral("rotconf")))
        return true;
    alteracoesLiberadas_ = acesso::pedirLiberacao(QStringLiteral("rotconf"), QStringLiteral("Alterações configurações"),
                                                  acesso::PedidoRemoto{});
    return alteracoesLiberadas_;
}

// Runs on leaving the wage box. Old and new are compared as amounts rather than as text, so the
// same value written another way starts nothing, and the release is asked only once the amount is
// known to differ.
void T_FrmConfigParam::salarioMinimoSaida()
{
    const auto valor = [](const QString& t) { return ui::valorDigitado(t).value_or(Currency()); };
    const Currency novo = valor(texto(QStringLiteral("valorsalario")));
    if (novo == valor(salarioCarregado_) || !liberarAlteracoes())
        return;
    // The loaded wage moves on only after a successful recalculation. After an error it keeps the
    // old value, so leaving the box again tries once more; after a success, a second exit does
    // nothing.
    if (ui::comErroMostrado([&] { config::recalcularSalarios(_dm().ConnecDm, sessaoAtual(), novo); }))
        salarioCarregado_ = texto(QStringLiteral("valorsalario"));
}

void T_FrmConfigParam::btTabelasJurosClick()
{
    T_FrmTabJuros f(this);
    ui::execModal(f);
}

// Opens the operations window in its choosing mode and brings the code back through the shared
// data set, whose current row is read as the operation picked.
void T_FrmConfigParam::btCfopSaidaClick()
{
    T_frmOperacao f(this);
    f.modoEscolha();
    ui::execModal(f);
    const DataSet& op = ClientDataSetOp();
    // Closing without a choice leaves the field alone. The row is tested against both ends because
    // the set may be empty or stand on no row.
    if (f.escolhida() && op.hasField(QStringLiteral("codigo")) && op.currentRow() >= 0 && op.currentRow() < op.recordCount())
        setTexto(QStringLiteral("cfopsaida"), op.field(QStringLiteral("codigo")).asString());
}

void T_FrmConfigParam::btCapturaLpt1Click()
{
    if (texto(QStringLiteral("ecf.impdiretolpt1")) == QLatin1String("S"))
        T_frmMensagens::Mensagem(QStringLiteral("substituido"), u'I', {mbOk});
    else
        T_frmMensagens::Mensagem(QStringLiteral("ATENÇÃO !!\r\r Comando permitido apenas se Imprimir direto para "
                                                "impressora for Sim !!"),
                                 u'E', {mbOk});
}
