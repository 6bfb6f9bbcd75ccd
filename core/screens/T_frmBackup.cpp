/*
 * Offers three kinds of backup on separate tabs: a copy of the database folder to a volume, an SQL
 * script and a compressed archive. On first showing, the form looks up the local server and the
 * version of the connected one; the result decides whether the first and third tabs can be used,
 * and local_ is kept for their jobs. Those two close the program's connections and work inside
 * backup::comServidorParado, while the SQL script is made through the connection settings. The
 * jobs run between espera and fimEspera and bring back a backup::Resultado, whose error text is
 * shown on failure.
 */
#include "core/screens/T_frmBackup.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Servidor.h"
#include "platform/files/Paths.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

bool mensagem(const QString& texto, char tipo)
{
    return T_frmMensagens::Mensagem(texto, QLatin1Char(tipo), {mbOk});
}

// The two labels are children of pai, so Qt deletes them with the tab; l only places them.
QLabel* legenda(const QString& titulo, const QString& texto, QWidget* pai, QVBoxLayout* l)
{
    auto* t = ui::Form::rotuloTitulo(titulo, pai);
    l->addWidget(t);
    auto* s = new QLabel(texto, pai);
    l->addWidget(s);
    return t;
}

const char* const kSomenteLocal = "Disponível somente quando a conexão aponta para o servidor de banco de dados "
                                  "privado desta máquina (versão 5 ou posterior).";

} // namespace

// Returns the function itself by reference, so that another source of volumes can be assigned. The
// default keeps the mounted roots that are ready, not read-only and writable by the current user;
// a disc mounted read-only is left out. With no volume left the unit box stays empty, and
// btnIniciar1Click then asks for a unit.
std::function<QStringList()>& T_frmBackup::volumes()
{
    static std::function<QStringList()> v = [] {
        QStringList l;
        for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
            if (s.isValid() && s.isReady() && !s.isReadOnly() && QFileInfo(s.rootPath()).isWritable())
                l << s.rootPath();
        return l;
    };
    return v;
}

// Takes a frequency and a duration. The default makes no sound: it ignores the frequency and just
// waits the duration, so the rhythm of a sequence is kept until a real beep is assigned.
std::function<void(int, int)>& T_frmBackup::bipe()
{
    static std::function<void(int, int)> b = [](int, int duracao) { relogio::esperar(duracao); };
    return b;
}

T_frmBackup::T_frmBackup(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmBackup"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    auto* root = new QVBoxLayout(this);
    pgBackup = new QTabWidget(this);
    root->addWidget(pgBackup, 1);

    tabTipo1 = new QWidget(pgBackup);
    auto* l1 = new QVBoxLayout(tabTipo1);
    legenda(QStringLiteral("Backup simplificado "),
            QStringLiteral("Selecione a unidade de destino e  inicie o backup."), tabTipo1, l1);
    auto* f1 = new QFormLayout();
    edOrigem = new QLineEdit(tabTipo1);
    edOrigem->setObjectName(QStringLiteral("edOrigem"));
    // Display only: the copy takes its source from local_.pastaDados, not from this text.
    edOrigem->setReadOnly(true);
    cbUnidade = new QComboBox(tabTipo1);
    cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    edDestino = new QLineEdit(tabTipo1);
    edDestino->setObjectName(QStringLiteral("edDestino"));
    edDestino->installEventFilter(this);
    edPadrao = new QLineEdit(tabTipo1);
    edPadrao->setObjectName(QStringLiteral("edPadrao"));
    edPadrao->installEventFilter(this);
    chkPadrao = new QCheckBox(QStringLiteral("Usar padrão"), tabTipo1);
    chkPadrao->setObjectName(QStringLiteral("chkPadrao"));
    f1->addRow(QStringLiteral("Origem"), edOrigem);
    f1->addRow(QStringLiteral("Unidade:"), cbUnidade);
    f1->addRow(QStringLiteral("Nome de destino:"), edDestino);
    f1->addRow(QStringLiteral("Nome padrão:"), edPadrao);
    f1->addRow(QString(), chkPadrao);
    l1->addLayout(f1);
    btnIniciar1 = new QPushButton(QStringLiteral("Iniciar Backup"), tabTipo1);
    l1->addWidget(btnIniciar1);
    lblLocal1 = new QLabel(QString::fromUtf8(kSomenteLocal), tabTipo1);
    lblLocal1->setWordWrap(true);
    l1->addWidget(lblLocal1);
    l1->addStretch();
    pgBackup->addTab(tabTipo1, QStringLiteral("Tipo 1"));

    tabTipo2 = new QWidget(pgBackup);
    auto* l2 = new QVBoxLayout(tabTipo2);
    legenda(QStringLiteral("Backup SQL"), QStringLiteral("O Arquivo de backup será salvo em um script SQL."), tabTipo2,
            l2);
    l2->addWidget(new QLabel(QStringLiteral("A VO Rudavara recomenda que para uma maior segurança\r\no arquivo seja "
                                            "salvo em uma pasta temporária \r\ncomo 'C:\\TEMP' ou "
                                            "'C:\\VORUDAVARA\\BACKUP'\r\ne depois copiado para um pendrive ou cd."),
                             tabTipo2));
    btnIniciar2 = new QPushButton(QStringLiteral("Iniciar &Backup"), tabTipo2);
    l2->addWidget(btnIniciar2);
    l2->addStretch();
    pgBackup->addTab(tabTipo2, QStringLiteral("Tipo 2"));

    tabTipo3 = new QWidget(pgBackup);
    auto* l3 = new QVBoxLayout(tabTipo3);
    legenda(QStringLiteral("Backup com compactação"),
            QStringLiteral("Esta é a forma mais recomendada para realizar o backup"), tabTipo3, l3);
    auto* f3 = new QFormLayout();
    edOrigem3 = new QLineEdit(tabTipo3);
    edOrigem3->setObjectName(QStringLiteral("edOrigem3"));
    edDestino3 = new QLineEdit(tabTipo3);
    edDestino3->setObjectName(QStringLiteral("edDestino3"));
    f3->addRow(QStringLiteral("Pasta padão de arquivos para backup :"), edOrigem3);
    f3->addRow(QStringLiteral("Pasta destino padrão para backup :"), edDestino3);
    l3->addLayout(f3);
    btnIniciar3 = new QPushButton(QStringLiteral("Iniciar Backup"), tabTipo3);
    l3->addWidget(btnIniciar3);
    lblLocal3 = new QLabel(QString::fromUtf8(kSomenteLocal), tabTipo3);
    lblLocal3->setWordWrap(true);
    l3->addWidget(lblLocal3);
    l3->addStretch();
    pgBackup->addTab(tabTipo3, QStringLiteral("Tipo 3"));

    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    pnlEspera = new QLabel(this);
    pnlEspera->setObjectName(QStringLiteral("pnlEspera"));
    pnlEspera->setAlignment(Qt::AlignCenter);
    pnlEspera->hide();
    root->addWidget(pnlEspera);
    auto* baixo = new QHBoxLayout();
    baixo->addWidget(lblVersao, 1);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    baixo->addWidget(btnFechar);
    root->addLayout(baixo);
    // Must come after the last button is created, since findChildren sees just those that exist by
    // now. It stops Enter in a field from starting a backup.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // clicked rather than toggled: the setChecked(true) in eventFilter must not run
    // chkPadraoClick, which is meant for the user's own click.
    connect(chkPadrao, &QCheckBox::clicked, this, &T_frmBackup::chkPadraoClick);
    connect(btnIniciar1, &QPushButton::clicked, this, &T_frmBackup::btnIniciar1Click);
    connect(btnIniciar2, &QPushButton::clicked, this, &T_frmBackup::btnIniciar2Click);
    connect(btnIniciar3, &QPushButton::clicked, this, &T_frmBackup::btnIniciar3Click);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    // Only the fields that need no server are filled here; the server is looked up in
    // primeiraExibicao, so building the form stays independent of it.
    prepararTipo1();
    resize(560, 380);
}

// The form lives on the stack and showModal blocks, so the call returns once the window is closed.
// The signature fits the agenda's hook for the backup action.
void T_frmBackup::abrir(QWidget* parent)
{
    T_frmBackup f(parent);
    f.showModal();
}

// Also run when "Usar padrão" is unticked, so it must be repeatable: the units are cleared before
// they are loaded again. The destination name is built from glb_data, or from today when that date
// is not valid. With no stored default name, edPadrao keeps what it has.
void T_frmBackup::prepararTipo1()
{
    cbUnidade->clear();
    cbUnidade->addItems(volumes()());
    edDestino->setText(backup::destinoInicial(glb_data.isValid() ? glb_data : relogio::hoje()));
    const QString padrao = backup::lerNomePadrao();
    if (!padrao.isEmpty())
        edPadrao->setText(padrao);
}

void T_frmBackup::primeiraExibicao()
{
    const DataSet& cf = _dm().ClientDataSetCf;
    // Gives an empty string when the configuration has no row or lacks the field, so pastaLocal is
    // called in any case.
    auto parametro = [&](const char* nome) {
        return !cf.isEmpty() && cf.hasField(QLatin1String(nome)) ? cf.field(0, QLatin1String(nome)).asString()
                                                                 : QString();
    };
    edOrigem3->setText(backup::pastaLocal(parametro("origembackup")));
    edDestino3->setText(backup::pastaLocal(parametro("destinobackup")));
    if (cbUnidade->count() > 0)
        cbUnidade->setCurrentIndex(0);
    // Must precede the tests below and the jobs of types 1 and 3, which use local_ for the server
    // and, in type 1, for the source folder.
    local_ = backup::servidorLocal();
    edOrigem->setText(local_.pastaDados);
    const QString versao = VersaoServidor();
    lblVersao->setText(versao);
    // Types 1 and 3 work on the files of a server on this machine, so the connection must point to
    // that very server and GeracaoServidor must give 5. Otherwise their tabs are closed and the
    // SQL tab is selected.
    const bool local = backup::apontaPara(settingsFromGlobals(), local_);
    const bool geracao5 = GeracaoServidor(versao) == 5;
    // findChildren goes down through the levels of the tab, so labels, boxes and button follow the
    // condition together; the notes are handled again further on.
    for (QWidget* w : tabTipo1->findChildren<QWidget*>())
        w->setEnabled(local && geracao5);
    for (QWidget* w : tabTipo3->findChildren<QWidget*>())
        w->setEnabled(local && geracao5);
    lblLocal1->setVisible(!(local && geracao5));
    lblLocal3->setVisible(!(local && geracao5));
    lblLocal1->setEnabled(true);
    lblLocal3->setEnabled(true);
    // Tab numbers follow the addTab order in the constructor: 0 is the copy, 1 the SQL script, 2
    // the archive. Inserting a tab means changing them here.
    pgBackup->setTabEnabled(0, local && geracao5);
    pgBackup->setTabEnabled(2, local && geracao5);
    if (!(local && geracao5))
        pgBackup->setCurrentIndex(1);
}

// Compares before the name is normalised, hence the two spellings; case and outer spaces do not
// count, so " TOLV " warns too. It is only a warning: the name goes on to nomeDestino either way.
void T_frmBackup::edDestinoExit()
{
    if (edDestino->text().trimmed().compare(QLatin1String("tolv"), Qt::CaseInsensitive) == 0 ||
        edDestino->text().trimmed().compare(QLatin1String("\\tolv"), Qt::CaseInsensitive) == 0)
        mensagem(QStringLiteral("Nome padrão do Banco de Dados. Não é recomendado usar este nome !"), 'C');
    edDestino->setText(backup::nomeDestino(edDestino->text()));
}

void T_frmBackup::chkPadraoClick()
{
    if (chkPadrao->isChecked())
        edDestino->setText(backup::nomeDestino(edPadrao->text()));
    else
        prepararTipo1();
}

bool T_frmBackup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edDestino && event->type() == QEvent::FocusOut && focoEntreCampos(event))
        edDestinoExit();
    if (watched == edPadrao && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Keys such as Shift or the arrows give no text and pass through the isEmpty test;
        // Backspace, Enter, Tab and Delete can carry a control character as text, so they are
        // named to keep them out of the character check.
        const bool controle = k->key() == Qt::Key_Backspace || t.isEmpty() || k->key() == Qt::Key_Return ||
                              k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Left ||
                              k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
                              k->key() == Qt::Key_Delete;
        if (!controle && !(t.size() == 1 && backup::caractereNomePadrao(t.at(0))))
            return true;
        // The filter runs before the field handles the key, so the update is queued. When C is
        // typed after "AB", the field still reads "AB" here; the queued call reads "ABC" and
        // builds the destination from it.
        if (!controle || k->key() == Qt::Key_Backspace) {
            // After the key: the default name becomes the destination name and "Usar padrão" is ticked.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    edDestino->setText(backup::nomeDestino(edPadrao->text()));
                    chkPadrao->setChecked(true);
                },
                Qt::QueuedConnection);
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Qt stacks override cursors, so one fimEspera must follow each call, on failure as well;
// otherwise the wait cursor stays on.
void T_frmBackup::espera(const QString& texto)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pnlEspera->setText(texto);
    pnlEspera->show();
    relogio::esperar(0);
}

// The jobs call this before their closing message, so the message box appears with the normal
// cursor and without the wait panel.
void T_frmBackup::fimEspera()
{
    QApplication::restoreOverrideCursor();
    pnlEspera->hide();
}

// Run before the server is stopped, so that the program holds no open connection to it. Besides
// the data modules created so far, the four connections below are closed by name.
void T_frmBackup::desconectar()
{
    DesconectarTodos();
    for (DataModule* m : createdDataModules())
        m->connection().close();
    _dm15().ConnecDm15.close();
    _dmx().ConnecDmx.close();
    _dmp().ConnecDmp.close();
    _dmNFe().ConnecDmNFE.close();
}

void T_frmBackup::btnIniciar1Click()
{
    if (cbUnidade->currentIndex() < 0 || cbUnidade->currentText().isEmpty()) {
        mensagem(QStringLiteral("Escolha uma unidade!"), 'I');
        cbUnidade->setFocus();
        return;
    }
    // Stored only while the box is ticked; prepararTipo1 reads the name back the next time.
    if (chkPadrao->isChecked())
        backup::gravarNomePadrao(edPadrao->text());
    // Normalised again so that the copy does not depend on edDestinoExit having run. The mid(1)
    // that follows drops the first character of the result, which leaves a path relative to the
    // volume.
    edDestino->setText(backup::nomeDestino(edDestino->text()));
    // Typed names stay inside the chosen volume.
    const QString destino = paths::inside(cbUnidade->currentText(), edDestino->text().mid(1));
    // An empty path means the name was refused. The test comes before desconectar, so a bad name
    // leaves the connections as they were.
    if (destino.isEmpty()) {
        mensagem(QStringLiteral("Nome de destino inválido: ") + edDestino->text(), 'E');
        edDestino->setFocus();
        return;
    }
    desconectar();
    if (!T_frmMensagens::Pergunta(
            QStringLiteral("Para iniciar o backup tenha certeza de que nenhum terminal está sendo utilizado, "
                           "depois, clique no botão [OK] para iniciar. ")))
        return;
    espera(QStringLiteral("Aguarde o fim do backup..."));
    const QString origem = local_.pastaDados;
    // The copy is passed as a callback to run inside comServidorParado, and its outcome comes back
    // in r.
    const backup::Resultado r = backup::comServidorParado(local_, [&] { return backup::copiarPasta(origem, destino); });
    fimEspera();
    if (!r.ok) {
        mensagem(QStringLiteral("Erro !\r") + r.erro, 'E');
        return;
    }
    mensagem(QStringLiteral("Fim do backup!"), 'I');
}

void T_frmBackup::btnIniciar2Click()
{
    const ConnectionSettings c = settingsFromGlobals();
    // The version is read from the label that primeiraExibicao filled, so no new query is made; 0
    // marks a version the dump cannot handle. There is no test for a local server, which keeps
    // this type usable when the other two are closed.
    if (GeracaoServidor(lblVersao->text()) == 0) {
        mensagem(QStringLiteral("Erro !\rVersão do servidor de banco de dados não suportada: ") + lblVersao->text(),
                 'E');
        return;
    }
    const QString pasta = paths::map(QStringLiteral("c:\\vorudavara"));
    // Created first so that the dialog can open in it even on a machine where it does not exist
    // yet.
    QDir().mkpath(pasta);
    QFileDialog dlg(this, QStringLiteral("Salvar"), pasta, QStringLiteral("Script SQL (*.sql)"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("sql"));
    dlg.selectFile(QStringLiteral("backup_tolvnet"));
    if (ui::execModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    QString arquivo = dlg.selectedFiles().first();
    // Covers a name that comes back without an extension in spite of the default suffix: "copia"
    // becomes "copia.sql", while "copia.bak" is kept.
    if (QFileInfo(arquivo).suffix().isEmpty())
        arquivo += QStringLiteral(".sql");
    espera(QStringLiteral("Aguarde o fim do backup..."));
    // Works through the connection settings, so neither desconectar nor comServidorParado is used
    // here.
    const backup::Resultado r = backup::dumpSql(c, arquivo);
    fimEspera();
    if (!r.ok) {
        mensagem(QStringLiteral("Erro !\r") + r.erro, 'E');
        return;
    }
    pnlEspera->setText(QStringLiteral("Finalizado ! "));
    mensagem(QStringLiteral("Backup concluído !\r Arquivo salvo em :'") + arquivo + QLatin1Char('\''), 'I');
}

void T_frmBackup::btnIniciar3Click()
{
    // Trimmed, so a field with nothing but spaces counts as empty in the tests below.
    const QString origem = edOrigem3->text().trimmed();
    const QString destino = edDestino3->text().trimmed();
    if (origem.isEmpty()) {
        mensagem(QStringLiteral("Escolha uma origem de dados para backup!"), 'E');
        return;
    }
    if (destino.isEmpty()) {
        mensagem(QStringLiteral("Escolha um destino para o arquivo de backup!"), 'E');
        return;
    }
    // Asked before desconectar: a refusal leaves the connections untouched.
    if (!T_frmMensagens::Pergunta(
            QStringLiteral("Para iniciar o backup tenha certeza de que nenhum terminal está sendo utilizado."
                           "\r\n\r\n Inciar backup agora ? ")))
        return;
    espera(QStringLiteral("Aguarde o fim do backup..."));
    const QString arquivo = backup::nomeArquivoZip(backup::pastaLocal(destino), relogio::hoje());
    const QString fonte = backup::pastaLocal(origem);
    desconectar();
    // The argument is evaluated before the body, so the compression is finished when this pause
    // starts, and the pause still falls inside comServidorParado. The later esperar(200) comes
    // after that call has returned.
    auto passo = [](backup::Resultado r) {
        relogio::esperar(200);
        return r;
    };
    const backup::Resultado r = backup::comServidorParado(
        local_, [&] { return passo(backup::compactar(fonte, arquivo, backup::senhaArquivo())); });
    relogio::esperar(200);
    fimEspera();
    if (!r.ok) {
        mensagem(QStringLiteral("Erro !\r") + r.erro, 'E');
        return;
    }
    pnlEspera->setText(QStringLiteral("Finalizado com sucesso !"));
    // Four tones of 150 each; with the default bipe, which only waits, the message below comes
    // after 4 x 150 = 600.
    for (int f : {2450, 3000, 2000, 2450})
        bipe()(f, 150);
    mensagem(QStringLiteral("Backup concluído com sucesso !\r\n\r\n Arquivo salvo em :'") + arquivo + QLatin1Char('\''),
             'I');
}
