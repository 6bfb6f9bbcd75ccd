#pragma once
// "Agenda telefônica": the shared phone book, opened from the agenda tab. The list window searches as
// the operator types; the new-contact and change windows keep the name in capitals and the phones as
// their digits. Their messages are the platform's plain message boxes (through the modal hook).

#include "core/AgendaContactos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// A plain message box of the phone book ("TOLV.net", OK), shown through the modal hook.
void avisoContatos(QWidget* pai, const QString& texto);

class TFrmAgendaContactos : public ui::Form {
    Q_OBJECT
public:
    explicit TFrmAgendaContactos(QWidget* parent = nullptr);

    void Buscar();
    void btnNovoClick();
    void btnAlterarClick();
    void btnVisualizarClick();
    void btnExcluirClick();
    void btnSairClick();
    void btnFecharClick(); // hides the details panel
    // The contact of the current row (inc 0 when the list is empty).
    contatos::Contato atual() const;

    QLineEdit* edNome;
    QPushButton* btnBuscar;
    QTableView* DBGrid1;
    DataSetModel* modelo;
    QPushButton* btnNovo;
    QPushButton* btnAlterar;
    QPushButton* btnVisualizar;
    QPushButton* btnExcluir;
    QPushButton* btnSair;
    QFrame* pnlDetalhes;
    QLabel* lblNome;
    QLabel* lblTelComercial;
    QLabel* lblTelefone;
    QLabel* lblCelular;
    QLabel* lblEmail;
    QLabel* lblInformacoes;
    QPushButton* btnFechar;

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The fields of a contact and "&Confirmar" / "&Fechar": the new-contact window and the change window.
class FormContato : public ui::Form {
    Q_OBJECT
public:
    FormContato(TFrmAgendaContactos* lista, QWidget* parent);

    contatos::Contato contato() const;
    void preencher(const contatos::Contato& k);
    // Checks the name, saves and closes; true when saved.
    bool btnConfirmarClick();
    void btnFecharClick();

    QLineEdit* edNome;
    QLineEdit* edTelComercial;
    QLineEdit* edTelefone;
    QLineEdit* edCelular;
    QLineEdit* edEmail;
    QPlainTextEdit* mmInformacoes;
    QPushButton* btnConfirmar;
    QPushButton* btnFechar;

protected:
    virtual void gravar(const contatos::Contato& k) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    TFrmAgendaContactos* lista_;
    qint64 inc_ = 0;
};

// "Cadastro de  contatos": a new contact.
class TFrmCadContatos : public FormContato {
    Q_OBJECT
public:
    explicit TFrmCadContatos(TFrmAgendaContactos* lista, QWidget* parent = nullptr);

protected:
    void gravar(const contatos::Contato& k) override;
};

// "Alteração de contatos": the contact of the list's current row.
class TFrmAltcontato : public FormContato {
    Q_OBJECT
public:
    explicit TFrmAltcontato(TFrmAgendaContactos* lista, QWidget* parent = nullptr);

protected:
    void gravar(const contatos::Contato& k) override;
    void primeiraExibicao() override;
};
