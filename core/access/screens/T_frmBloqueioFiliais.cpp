/*
 * Edits the set of branches closed to one operator, as a check list over the active branches.
 * Carregar builds the list from the database when the dialog opens and again after each write, so
 * what is shown then is what was stored. Ticks live only in the widget until btConfirmarClick
 * hands the complete set to gravarBloqueios. The branch code is not kept separately: it is read
 * back from the first five characters of each item's text.
 */
#include "core/access/screens/T_frmBloqueioFiliais.h"

#include "core/DataModules.h"
#include "core/access/Operadores.h"
#include "platform/ui/T_frmMensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

T_frmBloqueioFiliais::T_frmBloqueioFiliais(const QString& operador, QWidget* parent)
    : ui::Form(parent), operador_(operador)
{
    setObjectName(QStringLiteral("frmBloqueioFiliais"));
    setWindowTitle(QStringLiteral("Filiais bloqueadas para o Operador"));
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("Operador não terá acesso as filiais marcadas."), this));
    chklistfilial = new QListWidget(this);
    root->addWidget(chklistfilial, 1);
    auto* botoes = new QHBoxLayout();
    btConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btExcluirTodas = new QPushButton(QStringLiteral("&Excluir Todas"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    for (QPushButton* b : {btConfirmar, btExcluirTodas, btSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    root->addLayout(botoes);
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmBloqueioFiliais::btConfirmarClick);
    connect(btExcluirTodas, &QPushButton::clicked, this, &T_frmBloqueioFiliais::btExcluirTodasClick);
    connect(btSair, &QPushButton::clicked, this, &T_frmBloqueioFiliais::btSairClick);
    Carregar();
}

// Discards the current items together with any unconfirmed ticks. A blocked branch that is not
// active gets no item here, which is why the confirm handler has to look it up again.
void T_frmBloqueioFiliais::Carregar()
{
    Connection& c = _dm().ConnecDm;
    chklistfilial->clear();
    const DataSet ds =
        c.select(QStringLiteral("select codigofilial, fantasia from filiais where ativa = 'S' order by codigofilial"));
    const QStringList bloqueadas = acesso::filiaisBloqueadas(c, operador_);
    for (int i = 0; i < ds.recordCount(); ++i) {
        const QString codigo = ds.field(i, "codigofilial").asString();
        // Passing the list as parent inserts the item and gives the list ownership of it. The text
        // must start with the code, since marcar and marcadas compare its first five characters.
        auto* item = new QListWidgetItem(codigo + QLatin1Char(' ') + ds.field(i, "fantasia").asString(), chklistfilial);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(bloqueadas.contains(codigo) ? Qt::Checked : Qt::Unchecked);
    }
}

// Changes the tick only, without writing to the database. Returns false when no item has that
// code, for example for an inactive branch.
bool T_frmBloqueioFiliais::marcar(const QString& codigofilial, bool marcado)
{
    for (int i = 0; i < chklistfilial->count(); ++i) {
        QListWidgetItem* item = chklistfilial->item(i);
        if (item->text().left(5) == codigofilial) {
            item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}

QStringList T_frmBloqueioFiliais::marcadas() const
{
    QStringList l;
    for (int i = 0; i < chklistfilial->count(); ++i)
        if (chklistfilial->item(i)->checkState() == Qt::Checked)
            l << chklistfilial->item(i)->text().left(5);
    return l;
}

void T_frmBloqueioFiliais::btConfirmarClick()
{
    Connection& c = _dm().ConnecDm;
    // Blocks kept for branches no longer active are not listed and stay as they are.
    QStringList filiais = marcadas();
    const DataSet ativas = c.select(QStringLiteral("select codigofilial from filiais where ativa = 'S'"));
    QStringList codigosAtivos;
    for (int i = 0; i < ativas.recordCount(); ++i)
        codigosAtivos << ativas.field(i, "codigofilial").asString();
    // With "00001" ticked and blocks stored for "00001" and "00009", the latter inactive, the list
    // passed on is "00001", "00009". An active branch that was unticked is not added back, so its
    // block is left out.
    for (const QString& f : acesso::filiaisBloqueadas(c, operador_))
        if (!codigosAtivos.contains(f))
            filiais << f;
    acesso::gravarBloqueios(c, operador_, filiais);
    Carregar();
    btConfirmar->setEnabled(false);
}

void T_frmBloqueioFiliais::btExcluirTodasClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma exclusão ? "), 'Q', {mbSim, mbNao}))
        return;
    // Passes an empty set, without adding back the blocks of inactive branches as the confirm
    // handler does.
    acesso::gravarBloqueios(_dm().ConnecDm, operador_, {});
    Carregar();
    btConfirmar->setEnabled(true);
}

// Leaves without writing, so ticks changed since the last load are dropped.
void T_frmBloqueioFiliais::btSairClick()
{
    done(QDialog::Rejected);
}
