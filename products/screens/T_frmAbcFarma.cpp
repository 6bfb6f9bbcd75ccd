/*
 * Runs the three loads of the ABC Farma table from one window and shows their counters. On first
 * show the window checks the operator's right and reads the current totals. Each button then
 * follows the same path: executar() blocks the screen and starts the clock, the file is read, the
 * abcfarma functions work on the main connection and report progress through mostrar(), and the
 * success message comes only if nothing was thrown. The work runs inside the click handler, so the
 * event loop stands still meanwhile and progress labels have to be repainted by hand.
 */
#include "products/screens/T_frmAbcFarma.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

// Builds the window with its counters at zero and connects the buttons. It reads nothing from the
// database; that waits for the first showEvent().
T_frmAbcFarma::T_frmAbcFarma(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Conversão ABC Farma (txt/Mysql) icms 17%"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lblCadastrados = new QLabel(QStringLiteral("0"), this);
    lblAtualizados = new QLabel(QStringLiteral("0"), this);
    lblNovos = new QLabel(QStringLiteral("0"), this);
    lblLaboratorios = new QLabel(QStringLiteral("0"), this);
    lblErros = new QLabel(QStringLiteral("0"), this);
    lblTempo = new QLabel(QStringLiteral("00:00:00"), this);
    const std::pair<const char*, QLabel*> linhas[] = {{"Produtos Cadastrados :", lblCadastrados},
                                                      {"Produtos atualizados :", lblAtualizados},
                                                      {"Produtos novos :", lblNovos},
                                                      {"Laboratórios :", lblLaboratorios},
                                                      {"erros :", lblErros},
                                                      {"Tempo Decorrido :", lblTempo}};
    int i = 0;
    // Both cells of a pair go to the same row; i advances only after the second one is placed. The
    // captions are plain char texts with accents, hence fromUtf8().
    for (const auto& [t, l] : linhas) {
        g->addWidget(new QLabel(QString::fromUtf8(t), this), i, 0);
        g->addWidget(l, i++, 1);
    }
    raiz->addLayout(g);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de atualização de produtos "), this);
    auto* lt = new QHBoxLayout(tipo);
    rbCodigo = new QRadioButton(QStringLiteral("Código"), tipo);
    rbBarras = new QRadioButton(QStringLiteral("Código de barras"), tipo);
    rbCodigo->setChecked(true);
    lt->addWidget(rbCodigo);
    lt->addWidget(rbBarras);
    raiz->addWidget(tipo);
    pnlAguarde = new QFrame(this);
    (new QVBoxLayout(pnlAguarde))->addWidget(new QLabel(QStringLiteral("Aguarde...."), pnlAguarde));
    pnlAguarde->hide();
    raiz->addWidget(pnlAguarde);
    auto* botoes = new QHBoxLayout;
    btCadastro = new QPushButton(QStringLiteral("1º Cadastro ítens ABC Farma"), this);
    btAtualizar = new QPushButton(QStringLiteral("Atualizar ítens ABC Farma"), this);
    btNovos = new QPushButton(QStringLiteral("Cadastrar produtos novos"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btCadastro, btAtualizar, btNovos, btSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(btCadastro, &QPushButton::clicked, this, &T_frmAbcFarma::btCadastroClick);
    connect(btAtualizar, &QPushButton::clicked, this, &T_frmAbcFarma::btAtualizarClick);
    connect(btNovos, &QPushButton::clicked, this, &T_frmAbcFarma::btNovosClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    setFocusColouring(true);
}

void T_frmAbcFarma::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    // A window can receive several show events, for instance after being hidden, and the opening
    // must run once. The flag is set before abrir(), because a message shown there runs its own
    // event loop and another show event could arrive meanwhile.
    if (!aberto_) {
        aberto_ = true;
        abrir();
    }
}

void T_frmAbcFarma::abrir()
{
    // Without the right, the three loading buttons disappear and only the exit remains. The
    // function stops before reading any total, so the labels keep their zeros.
    if (!acesso::temDireito(QStringLiteral("administrador"))) {
        for (QPushButton* b : {btCadastro, btAtualizar, btNovos})
            b->hide();
        T_frmMensagens::Mensagem(QStringLiteral("Você não tem acesso a esta ferramenta !"), u'E', {mbOk});
        return;
    }
    ui::comErroMostrado([this] {
        const qint64 n = abcfarma::contarProdutos(_dm().ConnecDm);
        lblCadastrados->setText(QString::number(n));
        // The first load is meant for an empty register: one product already there disables its
        // button.
        btCadastro->setEnabled(n == 0);
        lblLaboratorios->setText(QString::number(abcfarma::contarFabricantes(_dm().ConnecDm)));
    });
}

void T_frmAbcFarma::mostrar(const abcfarma::Contadores& n)
{
    lblErros->setText(QString::number(n.erros));
    // A zero leaves the label alone, so a run that registers nothing does not wipe the total read
    // when the window opened.
    if (n.cadastrados)
        lblCadastrados->setText(QString::number(n.cadastrados));
    lblAtualizados->setText(QString::number(n.atualizados));
    lblNovos->setText(QString::number(n.novos));
    // The elapsed milliseconds are added to midnight to get a clock text: 75000 gives 00:01:15.
    lblTempo->setText(QTime(0, 0).addMSecs(int(tempo_.elapsed())).toString(QStringLiteral("HH:mm:ss")));
}

void T_frmAbcFarma::bloquear(bool sim)
{
    pnlAguarde->setVisible(sim);
    for (QPushButton* b : {btCadastro, btAtualizar, btNovos, btSair})
        b->setEnabled(!sim);
}

// Returns true only when the action came to its end without an exception; the callers use this to
// decide on their success message. Errors are shown here, so an action simply lets them pass.
bool T_frmAbcFarma::executar(const std::function<void()>& acao)
{
    tempo_.start();
    bloquear(true);
    bool ok = false;
    try {
        acao();
        ok = true;
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QString::fromStdString(e.what()), u'E', {mbOk});
    }
    // Reached after success and after a failure already shown. It enables all four buttons,
    // whatever their state was before the run.
    bloquear(false);
    return ok;
}

void T_frmAbcFarma::btCadastroClick()
{
    // Counted again at the click, since the register may have changed since the window opened. If
    // the count itself fails, the error is shown and nothing is loaded.
    qint64 existentes = 0;
    if (!ui::comErroMostrado([&] { existentes = abcfarma::contarProdutos(_dm().ConnecDm); }))
        return;
    // Zero or one product lets the load go on; from two on it is refused.
    if (existentes >= 2) {
        T_frmMensagens::Mensagem(QStringLiteral("A T E N Ç Ã O !!!\r\n\r\nNão será possível cadastrar, porque existem "
                                                "produtos já cadastrados! "),
                                 u'A', {mbOk});
        return;
    }
    abcfarma::ResultadoCadastro r;
    const bool ok = executar([&] {
        const QStringList linhas = abcfarma::lerArquivo();
        r = abcfarma::primeiroCadastro(_dm().ConnecDm, linhas, glb_filial, [this](const abcfarma::Contadores& n) {
            mostrar(n);
            // Paints the new number at once; a changed text alone would wait for the event loop,
            // which is busy until the load ends. The other two loads do the same with their own
            // counter.
            lblCadastrados->repaint();
        });
        mostrar(r.contadores);
        // A failure with the manufacturers comes back as a text in the result and not as an
        // exception, so it is reported apart and the final message about the medicines still
        // follows.
        if (r.erroFabricantes)
            T_frmMensagens::Mensagem(QStringLiteral("Erro ao cadastrar os fabricantes: ") + *r.erroFabricantes, u'E',
                                     {mbOk});
        else
            T_frmMensagens::Mensagem(QStringLiteral("Fabricantes cadastrados com sucesso !"), u'I', {mbOk});
        lblLaboratorios->setText(QString::number(abcfarma::contarFabricantes(_dm().ConnecDm)));
    });
    // executar() has just enabled the button again, so it is disabled here, whether the load
    // succeeded or not.
    btCadastro->setEnabled(false);
    if (ok)
        T_frmMensagens::Mensagem(QStringLiteral("Medicamentos cadastrados com sucesso !"), u'I', {mbOk});
}

void T_frmAbcFarma::btAtualizarClick()
{
    // Chosen once, before the run starts, so the whole file is matched by the same key. Code is
    // the default set by the constructor.
    const abcfarma::Chave chave = rbBarras->isChecked() ? abcfarma::Chave::CodigoBarras : abcfarma::Chave::Codigo;
    const bool ok = executar([&] {
        const QStringList linhas = abcfarma::lerArquivo();
        // The inner call shows the progress during the run, the outer one the final counters that
        // atualizar() returns.
        mostrar(abcfarma::atualizar(_dm().ConnecDm, linhas, chave, [this](const abcfarma::Contadores& n) {
            mostrar(n);
            lblAtualizados->repaint();
        }));
    });
    if (ok)
        T_frmMensagens::Mensagem(QStringLiteral("Atualização completa !"), u'I', {mbOk});
}

void T_frmAbcFarma::btNovosClick()
{
    const bool ok = executar([&] {
        const QStringList linhas = abcfarma::lerArquivo();
        // Takes two callbacks: one for the progress, the other to show the text of an error that
        // cadastrarNovos() reports without throwing. Such errors do not change the result of
        // executar(), so the closing message can still appear after them.
        mostrar(abcfarma::cadastrarNovos(
            _dm().ConnecDm, linhas, glb_filial,
            [this](const abcfarma::Contadores& n) {
                mostrar(n);
                lblNovos->repaint();
            },
            [](const QString& erro) { T_frmMensagens::Mensagem(QStringLiteral("erro: !") + erro, u'I', {mbOk}); }));
    });
    if (ok)
        T_frmMensagens::Mensagem(QStringLiteral("Novos produtos cadastrados !"), u'I', {mbOk});
}
