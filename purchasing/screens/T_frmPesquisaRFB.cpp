/*
 * Builds the CNPJ look-up dialog and moves company data between its nine edits and an
 * rfb::DadosRFB record. An index from 0 to 8 ties the two sides together, so the name, caption and
 * pointer lists, campos() and rfb::campo() must keep one field order. The edits start locked; the
 * "Acessar" handler fills them and keeps them locked when the consultation answers, and unlocks
 * them otherwise. The "Ler dados" handler sends the current texts through rfb::lerComprovante and
 * writes the record back.
 */
#include "purchasing/screens/T_frmPesquisaRFB.h"

#include "core/ValidaCPFCNPJ.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/PesquisaRFB.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

T_frmPesquisaRFB::T_frmPesquisaRFB(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_frmPesquisaRFB"));
    setWindowTitle(QStringLiteral("VO Rudavara"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Pesquisa dados na receita federal do brasil"), this));
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("CNPJ"), this));
    Edit_CNPJ = new QLineEdit(this);
    Edit_CNPJ->setObjectName(QStringLiteral("Edit_CNPJ"));
    topo->addWidget(Edit_CNPJ);
    BitBtn_Home = new QPushButton(QStringLiteral("Acessar"), this);
    topo->addWidget(BitBtn_Home);
    Edit_url = new QLineEdit(this);
    Edit_url->setReadOnly(true);
    // Read-only alone would still let Tab stop here; without a focus policy the box is skipped by
    // both keyboard and mouse.
    Edit_url->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(Edit_url, 1);
    raiz->addLayout(topo);

    PageControl1 = new QTabWidget(this);
    auto* abaRF =
        new QLabel(QStringLiteral("A consulta da Receita Federal exige a verificação de uma pessoa no site da "
                                  "Receita e não é aberta por este programa.\nDigite os dados abaixo, ou "
                                  "cole na aba \"Dados\" o texto do comprovante de inscrição e tecle "
                                  "\"Ler dados\"."),
                   this);
    abaRF->setWordWrap(true);
    PageControl1->addTab(abaRF, QStringLiteral("Receita Federal"));
    auto* abaDados = new QWidget(this);
    auto* ld = new QVBoxLayout(abaDados);
    Memo_Dados = new QPlainTextEdit(abaDados);
    Memo_Dados->setObjectName(QStringLiteral("Memo_Dados"));
    ld->addWidget(Memo_Dados);
    BitBtn_Dados = new QPushButton(QStringLiteral("Ler dados"), abaDados);
    ld->addWidget(BitBtn_Dados, 0, Qt::AlignRight);
    PageControl1->addTab(abaDados, QStringLiteral("Dados"));
    raiz->addWidget(PageControl1, 1);

    auto* grupo = new QGroupBox(QStringLiteral("Dados da Pesquisa"), this);
    auto* f = new QFormLayout(grupo);
    const std::array<const char*, 9> nomes = {"Edit_Nome",   "Edit_Inscricao",   "Edit_Endereco",
                                              "Edit_Numero", "Edit_Complemento", "Edit_Cep",
                                              "Edit_Bairro", "Edit_Municipio",   "Edit_UF"};
    const std::array<QString, 9> legendas = {
        QStringLiteral("Nome"),   QStringLiteral("CNPJ"),        QStringLiteral("Endereço"),
        QStringLiteral("Número"), QStringLiteral("Complemento"), QStringLiteral("Cep"),
        QStringLiteral("Bairro"), QStringLiteral("Municipio"),   QStringLiteral("UF")};
    // Addresses of the member pointers, so the loop can store each new edit in its own member.
    // Until the loop ends those members hold no valid pointer, and campos() must not be used
    // before then.
    QLineEdit** alvo[] = {&Edit_Nome, &Edit_Inscricao, &Edit_Endereco,  &Edit_Numero, &Edit_Complemento,
                          &Edit_Cep,  &Edit_Bairro,    &Edit_Municipio, &Edit_UF};
    for (int i = 0; i < 9; ++i) {
        auto* e = new QLineEdit(grupo);
        e->setObjectName(QLatin1String(nomes[i]));
        // The labels follow the same index: at i = 5 the sixth label becomes the tip of Edit_Cep,
        // beside the caption "Cep".
        e->setToolTip(rfb::rotulos()[i]);
        f->addRow(legendas[i], e);
        *alvo[i] = e;
    }
    raiz->addWidget(grupo);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    raiz->addWidget(btnFechar, 0, Qt::AlignRight);
    // Has to follow the loop above, because it reaches all nine edits through campos().
    abrirCampos(false);

    connect(BitBtn_Home, &QPushButton::clicked, this, &T_frmPesquisaRFB::BitBtn_HomeClick);
    connect(BitBtn_Dados, &QPushButton::clicked, this, &T_frmPesquisaRFB::BitBtn_DadosClick);
    // Closing with this button gives Accepted even when nothing was looked up, so the dialog
    // result does not tell whether data was found.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    Edit_CNPJ->setFocus();
}

// Copies the pointers in index order at each call; the edits themselves stay owned by the form.
// Swapping two entries would put texts into the wrong fields without any compile error.
std::array<QLineEdit*, 9> T_frmPesquisaRFB::campos() const
{
    return {Edit_Nome, Edit_Inscricao, Edit_Endereco,  Edit_Numero, Edit_Complemento,
            Edit_Cep,  Edit_Bairro,    Edit_Municipio, Edit_UF};
}

void T_frmPesquisaRFB::abrirCampos(bool abertos)
{
    for (QLineEdit* e : campos())
        e->setReadOnly(!abertos);
}

QString T_frmPesquisaRFB::cnpj() const
{
    // Punctuation is dropped: 11.222.333/0001-81 becomes 11222333000181. Neither length nor check
    // digits are tested here.
    return SomenteDigitos(Edit_CNPJ->text());
}

void T_frmPesquisaRFB::BitBtn_HomeClick()
{
    if (Edit_CNPJ->text().trimmed().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Para a consulta é necessário informar o CNPJ"), u'C', {mbOk});
        Edit_CNPJ->setFocus();
        return;
    }
    if (const auto d = rfb::consulta()(cnpj())) {
        rfb::DadosRFB dados = *d;
        for (int i = 0; i < 9; ++i)
            campos()[i]->setText(rfb::campo(dados, i));
        // An earlier unanswered look-up may have left the fields open, so they are locked again
        // once an answer fills them.
        abrirCampos(false);
        btnFechar->setFocus();
        return;
    }
    // No consultation reaches the revenue from here: the fields open for the operator.
    abrirCampos(true);
    Edit_Nome->setFocus();
}

void T_frmPesquisaRFB::BitBtn_DadosClick()
{
    rfb::DadosRFB dados;
    // The record starts from the texts on screen, so a field that the reader leaves untouched is
    // written back unchanged. Writing works on locked edits too, since read-only stops typing but
    // not setText.
    for (int i = 0; i < 9; ++i)
        rfb::campo(dados, i) = campos()[i]->text();
    rfb::lerComprovante(Memo_Dados->toPlainText(), dados);
    for (int i = 0; i < 9; ++i)
        campos()[i]->setText(rfb::campo(dados, i));
}
