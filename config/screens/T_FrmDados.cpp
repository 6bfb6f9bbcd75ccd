/*
 * Shows, checks and saves the record of one branch. The table dadosCampos drives it: montarTela
 * makes a box per row, preencher fills the boxes from a data set, and valores turns them back into
 * a map for checking, saving and printing. Boxes are found through campos_, keyed by lower-case
 * column name. Leaving a box runs sairCampo through the event filter; saving runs verificarEFocar
 * before the database call. Before a change is saved preencher must have run, because it sets
 * codigoOriginal_, the key of the update. salvo_ records that the branch was written, whichever
 * way the window closes.
 */
#include "config/screens/T_FrmDados.h"

#include "config/screens/CadastroRelatorio.h"
#include "config/Filiais.h"
#include "config/screens/RelatorioDadosFilial.h"
#include "config/screens/T_frmGrupoEmp.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/ValidaCPFCNPJ.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The kind of a column decides three things that must agree: the widget montarTela creates, how
// preencher puts a stored value into it, and how valores reads it back. A new kind falls into the
// default branches, a line edit with its text unchanged, unless all three switches learn it.
enum class TipoDado { Maiusculo, Minusculo, Texto, Digitos, Lista, Codigo, Estado, Memo, Senha, Data, Despesa, Numero };

// One row per column of the branch record. coluna serves as database column, object name and, in
// lower case, as key in campos_, so two rows may not differ only in letter case.
struct CampoDados {
    const char* coluna;
    const char* pagina;
    const char* legenda;
    TipoDado tipo;
    // Limit in characters for the line edits, 0 meaning none. valores uses it again to cut the
    // Maiusculo and Codigo values; Lista, Estado and Despesa ignore it.
    int tamanho;
    QStringList itens = {};
    int codigo = 0; // Lista: characters stored (0 = whole item)
};

const QStringList& dadosEstadosBrasil()
{
    static const QStringList ufs =
        QStringLiteral("AC AL AM AP BA CE DF ES GO MA MG MS MT PA PB PE PI PR RJ RN RO RR RS SC SE SP TO").split(u' ');
    return ufs;
}

// The order is the order on screen: a page appears when its name first comes up, and its boxes
// follow the rows. Code below asks for several columns by name, such as "conta", "subconta" and
// "indicadoratividade", and uses the box without testing for null, so renaming a row means
// changing those places too.
const std::vector<CampoDados>& dadosCampos()
{
    using T = TipoDado;
    const char* emp = "Dados da empresa";
    const char* cob = "Cobrança e Contas de Despesas";
    const char* net = "Internet";
    const char* ctb = "Contabilista";
    const char* sped = "Conf. SPED";
    static const std::vector<CampoDados> c = {
        {"descricao", emp, "Descrição:", T::Maiusculo, 35},
        {"empresa", emp, "Nome da Empresa:", T::Maiusculo, 50},
        {"fantasia", emp, "Nome de Fantasia:", T::Maiusculo, 50},
        {"cnpj", emp, "CNPJ:", T::Digitos, 18},
        {"inscricao", emp, "Insc.Estadual:", T::Texto, 20},
        {"inscricaomunicipal", emp, "Insc.Municipal", T::Texto, 20},
        {"cnae", emp, "Cód. CNAE", T::Texto, 7},
        {"descricaoCNAE", emp, "Descrição CNAE", T::Texto, 100},
        {"tipoempresa",
         emp,
         "Tipo da Empresa:",
         T::Lista,
         30,
         {QStringLiteral("1 - Lucro Presumido"), QStringLiteral("3 - Lucro Real"),
          QStringLiteral("4 - Lucro Real Estimado Obrigatorio"), QStringLiteral("5 - Lucro Real Estimado Opcional"),
          QStringLiteral("6 - Sociedade Civil"), QStringLiteral("7 - Pessoa Fisica"),
          QStringLiteral("8 - ME - SIMPLES"), QStringLiteral("9 - EPP SIMPLES")},
         0},
        {"endereco", emp, "Endereço:", T::Maiusculo, 50},
        {"numero", emp, "Número:", T::Texto, 10},
        {"bairro", emp, "Bairro:", T::Maiusculo, 20},
        {"cidade", emp, "Cidade:", T::Maiusculo, 30},
        {"estado", emp, "UF :", T::Estado, 2},
        {"cep", emp, "CEP", T::Digitos, 10},
        {"telefone1", emp, "Telefone1:", T::Digitos, 16},
        {"telefone2", emp, "Telefone2:", T::Digitos, 16},
        {"telefone3", emp, "Fax:", T::Digitos, 16},
        {"email", emp, "Email:", T::Minusculo, 40},
        {"responsavel", emp, "Responsável:", T::Texto, 50},
        {"cpfresponsavel", emp, "CPF Responsável", T::Digitos, 14},
        {"ativa", emp, "Ativa:", T::Lista, 1, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1},
        {"crt",
         emp,
         "Código do regime tributário (NF-e)",
         T::Lista,
         1,
         {QStringLiteral("1 - Simples Nacional"),
          QStringLiteral("2 - Simples Nacional excesso de sublimite de receita bruta"),
          QStringLiteral("3 - Regime Normal.")},
         1},
        {"observacao", emp, "Observação :", T::Memo, 50},

        {"contactocobranca", cob, "Nome para contato:", T::Texto, 30},
        {"telefonecobranca", cob, "Fone:", T::Texto, 11},
        {"datacontrato", cob, "Assinatura Contrato:", T::Data, 0},
        {"conta", cob, "Conta Corrente:", T::Codigo, 20},
        {"contadespesa", cob, "Conta:", T::Despesa, 5},
        {"subconta", cob, "Sub-Conta:", T::Despesa, 5},
        {"contadespesaCA", cob, "Conta (cartões):", T::Despesa, 5},
        {"subcontadespesaCA", cob, "Sub-Conta (cartões):", T::Despesa, 5},
        {"nomeCobranca", cob, "Nome :", T::Maiusculo, 50},
        {"enderecoCobranca", cob, "Endereço (cobrança):", T::Maiusculo, 100},
        {"bairroCobranca", cob, "Bairro (cobrança):", T::Maiusculo, 20},
        {"cidadeCobranca", cob, "Cidade (cobrança):", T::Maiusculo, 60},
        {"ufCobranca", cob, "UF (cobrança):", T::Estado, 2},
        {"cepCobranca", cob, "CEP (cobrança)", T::Digitos, 10},

        {"smtp", net, "Host/SMTP:", T::Minusculo, 60},
        {"porta", net, "Porta :", T::Numero, 6},
        {"usuarioemail", net, "Usuário :", T::Minusculo, 30},
        {"senhaemail", net, "Senha :", T::Senha, 20},
        {"website", net, "Web Site:", T::Minusculo, 100},

        {"contador", ctb, "Nome do Contador", T::Texto, 50},
        {"crccontador", ctb, "CRC do Contador:", T::Texto, 10},
        {"cpfcontador", ctb, "CPF do Contador:", T::Digitos, 14},
        {"cnpjcontador", ctb, "CNPJ do Escritório (se houver)", T::Digitos, 18},
        {"enderecocontador", ctb, "Endereço (contador):", T::Maiusculo, 40},
        {"numerocontador", ctb, "Número (contador):", T::Texto, 10},
        {"bairrocontador", ctb, "Bairro (contador):", T::Maiusculo, 20},
        {"cidadecontador", ctb, "Cidade (contador):", T::Texto, 30},
        {"estadocontador", ctb, "UF (contador):", T::Estado, 2},
        {"cepcontador", ctb, "CEP (contador)", T::Digitos, 10},
        {"telefonecontador", ctb, "Telefone (contador):", T::Digitos, 16},
        {"faxcontador", ctb, "Fax (contador):", T::Digitos, 16},
        {"emailcontador", ctb, "Email (contador):", T::Minusculo, 100},

        {"indicadoratividade",
         sped,
         "Indicador de Ativide (*SPED)",
         T::Lista,
         1,
         {QStringLiteral("0 - Industrial ou equiparado a industrial;"), QStringLiteral("1 - Outros;")},
         1},
        {"atvidadereceitabruta", sped, "Código Atividade", T::Texto, 8},
        {"percentualreceitabruta", sped, "Percentual de Cálculo", T::Texto, 12},
        {"codigodctf", sped, "Código DCTF", T::Texto, 7},
    };
    return c;
}

// Forces the letter case while the operator types. textEdited isn't emitted by setText, so the
// call inside the handler doesn't start it again, and values loaded by preencher keep their stored
// case.
void dadosForcarCaixa(QLineEdit* e, bool maiusculas)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString& t) {
        // setText sends the cursor to the end; without putting it back, typing in the middle of a
        // word would scatter the letters.
        const int pos = e->cursorPosition();
        e->setText(maiusculas ? t.toUpper() : t.toLower());
        e->setCursorPosition(pos);
    });
}

// Reads a box as text whatever its class. A null widget fails each cast and gives an empty string.
// Dates come out as yyyy-MM-dd, the format setTexto parses.
QString dadosTextoDe(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QTextEdit*>(w))
        return m->toPlainText();
    if (auto* d = qobject_cast<QDateEdit*>(w))
        return d->date().toString(QStringLiteral("yyyy-MM-dd"));
    return {};
}

} // namespace

// Builds one window for four uses and then adapts it to modo_. montarTela comes first, since the
// rest touches the widgets it creates. For a change or a viewing the record itself isn't loaded
// here; the boxes stay at their defaults until preencher is called.
T_FrmDados::T_FrmDados(Modo modo, QWidget* parent) : ui::Form(parent), modo_(modo)
{
    setFocusColouring(true);
    montarTela();
    setWindowTitle(glb_titulo);
    PageControl1->setCurrentIndex(0);
    const bool nova = modo_ == Modo::NovaFilial || modo_ == Modo::PrimeiraEmpresa;
    btCadastrar->setVisible(nova);
    btAlterar->setVisible(modo_ == Modo::Alteracao);
    switch (modo_) {
    case Modo::NovaFilial:
        lblTitulo->setText(QStringLiteral("Cadastrar nova filial"));
        btCarregaImg->setEnabled(false);
        txtCodigo->setText(config::proximoCodigoFilial(_dm().ConnecDm));
        break;
    case Modo::Alteracao:
        lblTitulo->setText(QStringLiteral("Alterar dados da filial"));
        break;
    case Modo::Visualizacao:
        lblTitulo->setText(QStringLiteral("Visualizando dados da filial"));
        for (int i = 0; i < PageControl1->count(); ++i) {
            const QString p = PageControl1->tabText(i);
            // The contents are disabled, not the tabs, so the operator can still turn to these
            // pages and read them.
            if (p == QLatin1String("Dados da empresa") || p == QStringLiteral("Cobrança e Contas de Despesas") ||
                p == QLatin1String("Internet"))
                PageControl1->widget(i)->setEnabled(false);
        }
        btCarregaImg->setEnabled(false);
        btImportaDados->setEnabled(false);
        break;
    case Modo::PrimeiraEmpresa:
        lblTitulo->setText(QStringLiteral("Manutenção de Filiais"));
        txtCodigo->setText(QStringLiteral("00001"));
        break;
    }
    carregarGrupos();
    // Room for the company page down to "Responsável:" (which the first start's steps click) on a
    // 1366x768 screen, and for most of a page on a smaller one; the rest scrolls.
    const int alto = screen() ? screen()->availableGeometry().height() - 40 : 680;
    // Free height less 40, held between 560 and 728: a free height of 1080 gives 1040, cut to 728;
    // 700 gives 660; 580 gives 540, raised to 560. With no screen 680 is used.
    resize(720, std::clamp(alto, 560, 728));
    if (modo_ == Modo::Alteracao || modo_ == Modo::PrimeiraEmpresa)
        focar(QStringLiteral("empresa"));
}

void T_FrmDados::montarTela()
{
    auto* layout = new QVBoxLayout(this);
    lblTitulo = new QLabel(QStringLiteral("Manutenção de Filiais"), this);
    layout->addWidget(lblTitulo);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Grupo:"), this));
    cbGrupo = new QComboBox(this);
    // Editable so that setCurrentText can show a group that isn't in the list; on a fixed list Qt
    // would ignore such a text. preencher and carregarGrupos both count on it.
    cbGrupo->setEditable(true);
    topo->addWidget(cbGrupo, 1);
    btGrupo = new QPushButton(QStringLiteral("..."), this);
    btGrupo->setToolTip(QStringLiteral("manutenção de grupo de empresas"));
    topo->addWidget(btGrupo);
    topo->addWidget(new QLabel(QStringLiteral("Código Filial"), this));
    txtCodigo = new QLineEdit(QStringLiteral("00001"), this);
    txtCodigo->setReadOnly(true);
    txtCodigo->setFocusPolicy(Qt::NoFocus);
    txtCodigo->setMaximumWidth(70);
    topo->addWidget(txtCodigo);
    layout->addLayout(topo);
    campos_.insert(QStringLiteral("grupo"), cbGrupo);
    campos_.insert(QStringLiteral("codigofilial"), txtCodigo);

    PageControl1 = new QTabWidget(this);
    // Every tab in view in one row (the window is as wide as they need): a bar that scrolled would cut
    // "Dados da empresa" at its edge once a later tab is chosen.
    PageControl1->setUsesScrollButtons(false);
    layout->addWidget(PageControl1, 1);
    QMap<QString, QFormLayout*> paginas;
    // Each page scrolls: the company page is taller than a 800-pixel screen.
    auto pagina = [&](const QString& nome) {
        // The first mention of a name makes the scroll area, its form and the tab; later mentions
        // get the same form. The name is the key, so a spelling that differs would open a second
        // page.
        if (!paginas.contains(nome)) {
            auto* rolagem = new QScrollArea(PageControl1);
            rolagem->setWidgetResizable(true);
            rolagem->setFrameShape(QFrame::NoFrame);
            auto* w = new QWidget(rolagem);
            auto* f = new QFormLayout(w);
            rolagem->setWidget(w);
            PageControl1->addTab(rolagem, nome);
            paginas.insert(nome, f);
        }
        return paginas.value(nome);
    };
    for (const CampoDados& c : dadosCampos()) {
        QFormLayout* f = pagina(QString::fromUtf8(c.pagina));
        QWidget* w = nullptr;
        switch (c.tipo) {
        case TipoDado::Lista: {
            auto* cb = new QComboBox(this);
            cb->addItems(c.itens);
            w = cb;
            break;
        }
        case TipoDado::Estado: {
            auto* cb = new QComboBox(this);
            cb->setEditable(true);
            cb->addItems(dadosEstadosBrasil());
            cb->setCurrentText(QStringLiteral("PE"));
            w = cb;
            break;
        }
        case TipoDado::Codigo:
        case TipoDado::Despesa: {
            auto* cb = new QComboBox(this);
            cb->setEditable(c.tipo == TipoDado::Codigo);
            w = cb;
            break;
        }
        case TipoDado::Memo: {
            auto* m = new QTextEdit(this);
            m->setMaximumHeight(50);
            w = m;
            break;
        }
        case TipoDado::Data: {
            // A date box can't be empty, so it starts at today, and that is what valores returns
            // if nobody touches it.
            auto* d = new QDateEdit(QDate::currentDate(), this);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            w = d;
            break;
        }
        default: {
            auto* e = new QLineEdit(this);
            if (c.tamanho > 0)
                e->setMaxLength(c.tamanho);
            if (c.tipo == TipoDado::Maiusculo)
                dadosForcarCaixa(e, true);
            if (c.tipo == TipoDado::Minusculo)
                dadosForcarCaixa(e, false);
            if (c.tipo == TipoDado::Senha)
                e->setEchoMode(QLineEdit::Password);
            if (c.tipo == TipoDado::Numero)
                e->setText(QStringLiteral("0"));
            w = e;
            break;
        }
        }
        // The object name is how eventFilter finds its way from the widget back to the column; it
        // keeps the spelling of the table and is put in lower case there.
        w->setObjectName(QString::fromUtf8(c.coluna));
        w->installEventFilter(this);
        const QString coluna = QString::fromUtf8(c.coluna);
        // The heading must go in just before the first of the columns it covers, so it hangs on
        // that column's name.
        if (coluna == QLatin1String("atvidadereceitabruta")) {
            auto* grupo = new QLabel(QStringLiteral("Produtos e Serviços Sujeitos à Contribuição Sobre a Receita Bruta"),
                                     this);
            QFont negrito = grupo->font();
            negrito.setBold(true);
            grupo->setFont(negrito);
            f->addRow(grupo);
        }
        if (coluna == QLatin1String("cnae")) {
            // The CNAE box with its information button beside it.
            auto* linha = new QWidget(this);
            auto* ll = new QHBoxLayout(linha);
            ll->setContentsMargins(0, 0, 0, 0);
            ll->addWidget(w, 1);
            btInfoCNAE = new QPushButton(QStringLiteral("?"), linha);
            btInfoCNAE->setObjectName(QStringLiteral("btInfoCNAE"));
            // Without focus of its own the button can be clicked while the box keeps the cursor,
            // so asking for help doesn't count as leaving the field.
            btInfoCNAE->setFocusPolicy(Qt::NoFocus);
            btInfoCNAE->setFixedWidth(24);
            ll->addWidget(btInfoCNAE);
            connect(btInfoCNAE, &QPushButton::clicked, this, [] {
                T_frmMensagens::Mensagem(
                    QStringLiteral("CNAE - Classificação Nacional de Atividades Econômicas / CNAE Descreve a atividade "
                                   "principal da sua empresa, junto a Secretaria da Receita Federal. Encontre este "
                                   "código no seu cartão de CNPJ"),
                    u'I', {mbOk});
            });
            f->addRow(QString::fromUtf8(c.legenda), linha);
        } else {
            f->addRow(QString::fromUtf8(c.legenda), w);
        }
        campos_.insert(coluna.toLower(), w);
    }
    // Index 1 is "1 - Outros;". preencher passes over this column, so unless the operator picks
    // another item valores gives "1".
    qobject_cast<QComboBox*>(campo(QStringLiteral("indicadoratividade")))->setCurrentIndex(1);
    btImportaDados = new QPushButton(QStringLiteral("Repetir dados da filial"), this);
    pagina(QStringLiteral("Cobrança e Contas de Despesas"))->addRow(btImportaDados);

    auto* logo = new QWidget(PageControl1);
    auto* ll = new QVBoxLayout(logo);
    imgLogo = new QLabel(logo);
    imgLogo->setMinimumSize(160, 100);
    btCarregaImg = new QPushButton(QStringLiteral("Procurar imagem..."), logo);
    ll->addWidget(imgLogo);
    ll->addWidget(btCarregaImg);
    PageControl1->addTab(logo, QStringLiteral("Logomarca"));

    auto* botoes = new QHBoxLayout;
    btCadastrar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btCadastrar->setToolTip(QStringLiteral("Cadastrar filial"));
    btAlterar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btAlterar->setToolTip(QStringLiteral("Alterar dados"));
    btImprimir = new QPushButton(QStringLiteral("Im&primir"), this);
    bitcancela = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (auto* b : {btCadastrar, btAlterar, btImprimir, bitcancela})
        botoes->addWidget(b);
    layout->addLayout(botoes);

    connect(btCadastrar, &QPushButton::clicked, this, &T_FrmDados::btCadastrarClick);
    connect(btAlterar, &QPushButton::clicked, this, &T_FrmDados::btAlterarClick);
    connect(bitcancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(btGrupo, &QPushButton::clicked, this, &T_FrmDados::btGrupoClick);
    connect(btImportaDados, &QPushButton::clicked, this, &T_FrmDados::btImportaDadosClick);
    connect(btCarregaImg, &QPushButton::clicked, this, &T_FrmDados::btCarregaImgClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmDados::btImprimirClick);

    for (const char* despesa : {"contadespesa", "contadespesaCA"}) {
        auto* cb = qobject_cast<QComboBox*>(campo(QString::fromLatin1(despesa)));
        carregarContasDespesa(cb);
    }
    // activated answers to a choice by the operator only. When preencher sets the account from
    // code this handler doesn't run, so it can't clear the sub-account of the record being loaded.
    connect(qobject_cast<QComboBox*>(campo(QStringLiteral("contadespesa"))), &QComboBox::activated, this, [this] {
        auto* sub = qobject_cast<QComboBox*>(campo(QStringLiteral("subconta")));
        // Items read code, blank, description, and the first five characters are taken as the
        // code: "12345 RENT" asks for the sub-accounts of "12345".
        carregarSubContas(sub, texto(QStringLiteral("contadespesa")).left(5));
        sub->setFocus();
    });
    connect(qobject_cast<QComboBox*>(campo(QStringLiteral("contadespesaCA"))), &QComboBox::activated, this, [this] {
        carregarSubContas(qobject_cast<QComboBox*>(campo(QStringLiteral("subcontadespesaCA"))),
                          texto(QStringLiteral("contadespesaCA")).left(5));
    });
    try {
        // Each account by its bank and number: one number typed at two banks is two accounts.
        auto* conta = qobject_cast<QComboBox*>(campo(QStringLiteral("conta")));
        // The blank first item lets a branch have no account. After a database error it stands
        // alone in the list, and the window still opens.
        conta->addItem(QString());
        conta->addItems(config::contasCorrentes(_dm().ConnecDm));
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
    }
}

// Reloads the groups without losing what the box shows: clear would drop the text, so it is kept
// and put back, even if that group is no longer listed.
void T_FrmDados::carregarGrupos()
{
    const QString atual = cbGrupo->currentText();
    cbGrupo->clear();
    const DataSet g = _dm().ConnecDm.select(QStringLiteral("select * from empresas order by id"));
    for (int i = 0; i < g.recordCount(); ++i)
        cbGrupo->addItem(g.field(i, QStringLiteral("id")).asString() + QStringLiteral(" - ") +
                         g.field(i, QStringLiteral("empresa")).asString());
    cbGrupo->setCurrentText(atual);
}

void T_FrmDados::carregarContasDespesa(QComboBox* combo)
{
    combo->clear();
    combo->addItem(QString());
    try {
        const DataSet d = _dm().ConnecDm.select(
            QStringLiteral("select conta, descricao from despesas where codigofilial = :filial order by conta"),
            {{QStringLiteral("filial"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            combo->addItem(d.field(i, QStringLiteral("conta")).asString() + QStringLiteral(" ") +
                           d.field(i, QStringLiteral("descricao")).asString());
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
    }
}

// Replaces the whole list, so the sub-account chosen before is gone once another account is
// picked. The blank item goes in before the query, so an error leaves nothing from the earlier
// account.
void T_FrmDados::carregarSubContas(QComboBox* combo, const QString& conta)
{
    combo->clear();
    combo->addItem(QString());
    try {
        const DataSet d = _dm().ConnecDm.select(
            QStringLiteral(
                "select idsubconta, descricao from despesasub where idconta = :conta and codigofilial = :filial "
                "order by idconta"),
            {{QStringLiteral("conta"), conta}, {QStringLiteral("filial"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            combo->addItem(d.field(i, QStringLiteral("idsubconta")).asString() + QStringLiteral(" ") +
                           d.field(i, QStringLiteral("descricao")).asString());
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
    }
}

QString T_FrmDados::texto(const QString& coluna) const
{
    return dadosTextoDe(campo(coluna));
}

// Sets a box according to its class and does nothing for a null one. Signals for operator input
// aren't sent, so neither the letter-case handler nor the account handlers run.
void T_FrmDados::setTexto(const QString& coluna, const QString& valor)
{
    QWidget* w = campo(coluna);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(valor);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findText(valor);
        if (i >= 0) {
            c->setCurrentIndex(i);
        } else if (c->isEditable()) {
            c->setCurrentText(valor);
        } else {
            // A fixed list can't show a text it lacks, so the stored value is added as an item;
            // otherwise an expense account missing from the list would vanish from the screen and
            // be lost at the next save.
            c->addItem(valor);
            c->setCurrentIndex(c->count() - 1);
        }
    } else if (auto* m = qobject_cast<QTextEdit*>(w)) {
        m->setPlainText(valor);
    } else if (auto* d = qobject_cast<QDateEdit*>(w)) {
        d->setDate(QDate::fromString(valor, QStringLiteral("yyyy-MM-dd")));
    }
}

// Fills the screen from one row of f. A column missing from the data set leaves its box as it was,
// so f may carry fewer columns, except codigofilial and grupo, which are read without a test, and
// the descriptions that go with the expense accounts.
void T_FrmDados::preencher(const DataSet& f, int row)
{
    codigoOriginal_ = f.field(row, QStringLiteral("codigofilial")).asString();
    txtCodigo->setText(codigoOriginal_);
    cbGrupo->setCurrentText(f.field(row, QStringLiteral("grupo")).asString());
    for (const CampoDados& c : dadosCampos()) {
        const QString col = QString::fromUtf8(c.coluna);
        if (col == QLatin1String("indicadoratividade"))
            continue; // the fill leaves the activity indicator at its default
        if (!f.hasField(col))
            continue;
        const QString v = f.field(row, col).asString();
        switch (c.tipo) {
        case TipoDado::Lista: {
            auto* cb = qobject_cast<QComboBox*>(campo(col));
            // With codigo 1 the stored "S" selects "Sim"; with 0 the whole item must be equal. A
            // value that matches nothing leaves the selection unchanged.
            for (int i = 0; i < cb->count(); ++i)
                if (c.codigo > 0 ? cb->itemText(i).left(c.codigo) == v : cb->itemText(i) == v)
                    cb->setCurrentIndex(i);
            break;
        }
        case TipoDado::Despesa: {
            // The description's column follows from the name: "subcontadespesaCA" ends in CA and
            // starts with sub, giving descricaosubcontaCA; "contadespesa" does neither and gives
            // descricaoconta. valores repeats the rule, and the two must stay alike.
            const bool ca = col.endsWith(QLatin1String("CA"));
            const bool sub = col.startsWith(QLatin1String("sub"));
            const QString desc = ca ? (sub ? QStringLiteral("descricaosubcontaCA") : QStringLiteral("descricaocontaCA"))
                                    : (sub ? QStringLiteral("descricaosubconta") : QStringLiteral("descricaoconta"));
            // Built in the same shape as the list items, so setTexto finds the account if it is
            // listed and otherwise adds it.
            const QString item = v.isEmpty() ? QString() : v + QStringLiteral(" ") + f.field(row, desc).asString();
            setTexto(col, item);
            break;
        }
        case TipoDado::Data:
            if (f.field(row, col).asDate().isValid())
                qobject_cast<QDateEdit*>(campo(col))->setDate(f.field(row, col).asDate());
            break;
        case TipoDado::Codigo:
            setTexto(col, config::textoContaCorrente(
                              f.hasField(QStringLiteral("bancoconta")) ? int(f.field(row, QStringLiteral("bancoconta")).asInteger()) : 0,
                              v));
            break;
        default:
            setTexto(col, v);
        }
    }
    const QByteArray logo =
        f.hasField(QStringLiteral("logomarca")) ? f.field(row, QStringLiteral("logomarca")).asBytes() : QByteArray();
    QPixmap px;
    if (!logo.isEmpty() && px.loadFromData(logo))
        imgLogo->setPixmap(px.scaled(imgLogo->size(), Qt::KeepAspectRatio));
    else
        imgLogo->clear();
}

// The reverse of preencher: the screen's values by column name, as verificarFilial,
// registrarFilial, alterarFilial and the report take them. Keys keep the table's spelling, as in
// "nomeCobranca", unlike those of campos_. Besides the table's columns the map holds the group,
// the branch code, bancoconta and the four descriptions of the expense accounts.
QVariantMap T_FrmDados::valores() const
{
    QVariantMap v;
    // carregarGrupos writes items as id, " - ", name; the first two characters are kept as the id,
    // so "07 - NORTE" gives "07".
    v[QStringLiteral("grupo")] = cbGrupo->currentText().left(2);
    v[QStringLiteral("codigofilial")] = txtCodigo->text();
    for (const CampoDados& c : dadosCampos()) {
        const QString col = QString::fromUtf8(c.coluna);
        const QString t = texto(col);
        switch (c.tipo) {
        case TipoDado::Digitos:
            v[col] = SomenteDigitos(t);
            break;
        case TipoDado::Lista:
            v[col] = c.codigo > 0 ? t.left(c.codigo) : t;
            break;
        case TipoDado::Estado:
            v[col] = t.left(2);
            break;
        case TipoDado::Despesa: {
            v[col] = t.left(5);
            const bool ca = col.endsWith(QLatin1String("CA"));
            const bool sub = col.startsWith(QLatin1String("sub"));
            const QString desc = ca ? (sub ? QStringLiteral("descricaosubcontaCA") : QStringLiteral("descricaocontaCA"))
                                    : (sub ? QStringLiteral("descricaosubconta") : QStringLiteral("descricaoconta"));
            // "12345 RENT" splits into "12345" and "RENT": characters 0 to 4, then from 6,
            // skipping the blank at 5, and at most 30. A blank item gives two empty strings.
            v[desc] = t.mid(6, 30);
            break;
        }
        case TipoDado::Data:
            v[col] = qobject_cast<QDateEdit*>(campo(col))->date();
            break;
        case TipoDado::Numero:
            v[col] = t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
            break;
        case TipoDado::Codigo: {
            // One box feeds two columns: the text is taken apart into account number and bank, the
            // counterpart of textoContaCorrente in preencher.
            const config::ContaCorrente k = config::contaCorrenteDoTexto(t);
            v[col] = k.conta.left(c.tamanho);
            v[QStringLiteral("bancoconta")] = k.banco;
            break;
        }
        case TipoDado::Maiusculo:
            v[col] = t.left(c.tamanho);
            break;
        case TipoDado::Texto:
            // sairCampo already removes these signs, but a value filled by preencher may be saved
            // without the cursor ever passing through its box: "12.345-6" becomes "123456" here as
            // well.
            v[col] = col == QLatin1String("inscricao") ? QString(t).remove(u'.').remove(u'-') : t;
            break;
        default:
            v[col] = t;
        }
    }
    return v;
}

// Turns to the page that holds the box before giving it the focus. isAncestorOf is needed because
// the box sits deep inside the page, under a scroll area and sometimes a row of its own. The group
// and the code aren't on a page, so no page is turned for them.
void T_FrmDados::focar(const QString& coluna)
{
    QWidget* w = campo(coluna);
    if (!w)
        return;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->widget(i)->isAncestorOf(w))
            PageControl1->setCurrentIndex(i);
    w->setFocus();
}

// Gate for both save buttons: what verificarFilial objects to is shown, its box gets the focus,
// and false stops the save before the database is touched.
bool T_FrmDados::verificarEFocar()
{
    if (const auto r = config::verificarFilial(valores())) {
        T_frmMensagens::Mensagem(r->mensagem, u'C', {mbOk});
        focar(r->campo);
        return false;
    }
    return true;
}

// Registers a new branch and then offers to copy the head office's products to it. The two are
// separate calls, so the branch stays registered if the copy is declined or fails.
void T_FrmDados::btCadastrarClick()
{
    if (!verificarEFocar())
        return;
    const QVariantMap dados = valores();
    const QString codigo = dados.value(QStringLiteral("codigofilial")).toString();
    try {
        config::registrarFilial(_dm().ConnecDm, dados);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
        return;
    }
    // Set before the question, because answering No ends in reject(): a caller that looked only at
    // the dialog's result would take a registered branch for a cancelled one.
    salvo_ = true;
    // For the first company there is no other branch to copy products from.
    if (codigo == QLatin1String("00001")) {
        accept();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Atenção ") + glb_operador + QStringLiteral(" !") +
                                      QStringLiteral("\r\n") +
                                      QStringLiteral("Repassar os produtos da matriz para nova filial ?"),
                                  u'Q', {mbNao, mbSim})) {
        reject();
        return;
    }
    try {
        config::copiarProdutosMatriz(_dm().ConnecDm, codigo);
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
    }
    accept();
}

// Saves the record first and the logo after it in a separate call, so an error with the logo is
// shown but leaves the record saved, and the window closes all the same.
void T_FrmDados::btAlterarClick()
{
    if (!verificarEFocar())
        return;
    try {
        config::alterarFilial(_dm().ConnecDm, codigoOriginal_, valores());
    } catch (const DbError& e) {
        T_frmMensagens::Mensagem(db::textoAoOperador(e), u'E', {mbOk});
        return;
    }
    salvo_ = true;
    // Empty unless a picture was chosen in this window, so a save of other fields sends no logo.
    if (!logoArquivo_.isEmpty()) {
        try {
            QImage img(logoArquivo_);
            QByteArray jpeg;
            QBuffer buf(&jpeg);
            buf.open(QIODevice::WriteOnly);
            // The file is decoded and written again as JPEG in memory, so what goes to the
            // database is JPEG whatever was picked. An unreadable file is thrown as an error to
            // reach the message below.
            if (img.isNull() || !img.save(&buf, "JPG"))
                throw std::runtime_error("A imagem escolhida não pôde ser lida.");
            config::gravarLogomarca(_dm().ConnecDm, txtCodigo->text(), jpeg);
        } catch (const DbError& e) {
            T_frmMensagens::Mensagem(QStringLiteral("Ligue para o Suporte e informe o erro abaixo !\r\r\n") +
                                         db::textoAoOperador(e),
                                     u'E', {mbOk});
        } catch (const std::exception& e) {
            T_frmMensagens::Mensagem(QStringLiteral("Ligue para o Suporte e informe o erro abaixo !\r\r\n") +
                                         QString::fromUtf8(e.what()),
                                     u'E', {mbOk});
        }
        logoArquivo_.clear();
    }
    accept();
}

void T_FrmDados::btGrupoClick()
{
    T_frmGrupoEmp grupo(this);
    ui::execModal(grupo);
    carregarGrupos();
}

// Copies within the screen only; nothing is stored until the operator confirms the window. What
// the billing boxes held is overwritten, hence the question.
void T_FrmDados::btImportaDadosClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma importar os dados da filial para os dados da cobrança ?"),
                                  u'Q', {mbNao, mbSim}))
        return;
    setTexto(QStringLiteral("nomeCobranca"), texto(QStringLiteral("fantasia")));
    setTexto(QStringLiteral("enderecoCobranca"),
             texto(QStringLiteral("endereco")) + QStringLiteral(",") + texto(QStringLiteral("numero")));
    setTexto(QStringLiteral("bairroCobranca"), texto(QStringLiteral("bairro")));
    setTexto(QStringLiteral("cidadeCobranca"), texto(QStringLiteral("cidade")));
    setTexto(QStringLiteral("ufCobranca"), texto(QStringLiteral("estado")));
    setTexto(QStringLiteral("cepCobranca"), texto(QStringLiteral("cep")));
    setTexto(QStringLiteral("telefonecobranca"), texto(QStringLiteral("telefone1")));
}

void T_FrmDados::btCarregaImgClick()
{
    const QString arquivo =
        ui::escolherArquivo(this, QStringLiteral("Selecione uma imagem"),
                            QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    if (!arquivo.isEmpty())
        escolherLogo(arquivo);
}

// Shows the picture and remembers its path. The file is read again by btAlterarClick, so it must
// still be there at the save.
void T_FrmDados::escolherLogo(const QString& arquivo)
{
    QPixmap px(arquivo);
    imgLogo->setPixmap(px.scaled(imgLogo->size(), Qt::KeepAspectRatio));
    logoArquivo_ = arquivo;
}

// Checks and tidies one box when it is left. A refusal shows its message, puts the focus back and
// returns false; the cases that tidy rewrite the box and go on. A column that matches no case
// returns true.
bool T_FrmDados::sairCampo(const QString& coluna)
{
    const QString col = coluna.toLower();
    const QString t = texto(col);
    auto recusa = [&](const QString& msg, QChar tipo) {
        T_frmMensagens::Mensagem(msg, tipo, {mbOk});
        focar(col);
        return false;
    };
    // A CNPJ with no digits passes here, so the cursor can leave an empty box; the check works on
    // the digits alone, so punctuation doesn't matter.
    if ((col == QLatin1String("cnpj") || col == QLatin1String("cnpjcontador")) && !SomenteDigitos(t).isEmpty() &&
        !ValidaCNPJ(SomenteDigitos(t)))
        return recusa(QStringLiteral("CNPJ Incorreto !"), u'E');
    if (col == QLatin1String("cpfresponsavel") && !SomenteDigitos(t).isEmpty() && !ValidaCPF(SomenteDigitos(t)))
        return recusa(QStringLiteral("CPF Incorreto !"), u'E');
    // The accountant's CPF is checked only when typed: an office without an accountant leaves it empty.
    if (col == QLatin1String("cpfcontador") && !SomenteDigitos(t).isEmpty() && !ValidaCPF(SomenteDigitos(t)))
        return recusa(QStringLiteral("CPF Errado !"), u'E');
    if (col == QLatin1String("inscricao") && !t.isEmpty())
        setTexto(col, QString(t).remove(u'.').remove(u'-'));
    // The prefix covers the three company numbers, the billing one and the accountant's. Blanks
    // are kept: "(11) 2222-3333" becomes "11 22223333".
    if (col.startsWith(QLatin1String("telefone")) || col == QLatin1String("faxcontador"))
        setTexto(col, QString(t).remove(u'.').remove(u'(').remove(u')').remove(u'-'));
    if (col == QLatin1String("porta") && t.trimmed().isEmpty())
        setTexto(col, QStringLiteral("0"));
    if (col == QLatin1String("estado") || col == QLatin1String("estadocontador")) {
        if (t.isEmpty() || (!dadosEstadosBrasil().contains(t) && t != QLatin1String("PE")))
            return recusa(QStringLiteral("Estado '") + t + QStringLiteral("' não existe !"), u'C');
    }
    if (col == QLatin1String("ufcobranca") && (t.isEmpty() || !dadosEstadosBrasil().contains(t)))
        return recusa(QStringLiteral("Estado não existe !"), u'C');
    return true;
}

bool T_FrmDados::eventFilter(QObject* watched, QEvent* event)
{
    // A field is "left" when the focus moves inside the window; a message box or another window
    // taking the focus is not leaving (its own message would otherwise repeat).
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && isVisible() && !verificandoCampo_) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Moving to Cancel skips the check, so a wrong value doesn't keep the operator in the
        // window. The lookup in campos_ makes sure the widget is one of the registered boxes.
        if (w && !bitcancela->hasFocus() && campos_.value(w->objectName().toLower()) == w) {
            // sairCampo may open a message and move the focus, which brings new focus events here;
            // the flag stops them from starting a second check inside the first.
            verificandoCampo_ = true;
            sairCampo(w->objectName());
            verificandoCampo_ = false;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Prints what is on the screen, including changes not yet saved, because it is built from valores
// and not from the database.
report::TextReport T_FrmDados::relatorio() const
{
    return config::relatorioDadosFilial(valores(), texto(QStringLiteral("fantasia")));
}

void T_FrmDados::btImprimirClick()
{
    report::PrintOptions opcoes;
    try {
        opcoes = cadastro::opcoesImpressaoEstacao();
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    report::PreviewWindow::preview(relatorio().document(), opcoes);
}
