#pragma once
// The letter templates ("Manutenção de Cartas para Mala Direta"): the list of templates with new,
// change and delete, an edit panel over the list with description, title, text and footer, and a
// preview of a template's text (a click on the text column). Operators without the right
// rotcontratos only look.

#include "platform/ui/Form.h"

class DataSetModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class T_frmMalaDireta : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmMalaDireta(QWidget* parent = nullptr);

    // The letters window that opened this one: the text preview takes its size and place.
    QWidget* janelaCartas = nullptr;

    QTableView* DBGrid1;
    QPushButton* btNovo;    // "&Nova"
    QPushButton* btAlterar; // "&Alterar"
    QPushButton* btExcluir; // "E&xcluir"
    QPushButton* btFechar;  // "&Fechar"
    QFrame* pnlCadastro;
    QLabel* lblTitulo;
    QLabel *lblDicaNome, *lblDicaData; // what "%n" and "%d" put into the letter
    QLineEdit* txtDesc;
    QLineEdit* txtTitulo;
    QPlainTextEdit* texto;
    QPlainTextEdit* rodape;
    QPushButton* btSalvar;      // "&Salvar"
    QPushButton* btAlterarCont; // "&Alterar" of the panel
    QPushButton* btCancelaCad;  // "&Cancelar"

    void btNovoClick();
    void btSalvarClick();
    void btAlterarClick();
    void btAlterarContClick();
    void btExcluirClick();
    void btCancelaCadClick();
    // A click on a cell: the text column opens the preview.
    void DBGrid1CellClick(int coluna);

protected:
    void primeiraExibicao() override;

private:
    void recarregar();
    int linhaAtual() const;
    bool descricaoVazia();
    DataSetModel* modelo_;
};
