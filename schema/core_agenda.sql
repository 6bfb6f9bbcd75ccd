-- Application core: the operators' agenda and the shared phone book.

-- One row per appointment, goal, task or birthday (for a birthday, data is the date of birth).
CREATE TABLE IF NOT EXISTS agenda (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  usuario VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  hora VARCHAR(8) NOT NULL DEFAULT '',
  resumo VARCHAR(60) NOT NULL DEFAULT '',
  texto LONGTEXT NULL,
  acao VARCHAR(30) NOT NULL DEFAULT '',
  tipo VARCHAR(20) NOT NULL DEFAULT '',
  visibilidade VARCHAR(20) NOT NULL DEFAULT '',
  status VARCHAR(10) NOT NULL DEFAULT '',
  diasaviso INT NOT NULL DEFAULT 0,
  KEY agenda_data (data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Telephone contacts; phones hold the digits alone.
CREATE TABLE IF NOT EXISTS agendacontactos (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigofilial VARCHAR(15) NOT NULL DEFAULT '',
  usuario VARCHAR(30) NOT NULL DEFAULT '',
  nome VARCHAR(90) NOT NULL DEFAULT '',
  telefone VARCHAR(30) NOT NULL DEFAULT '',
  telefoneComercial VARCHAR(30) NOT NULL DEFAULT '',
  Celular VARCHAR(30) NOT NULL DEFAULT '',
  email VARCHAR(180) NOT NULL DEFAULT '',
  tipo VARCHAR(3) NOT NULL DEFAULT '',
  informacoes LONGTEXT NULL,
  data DATE NULL,
  KEY agendacontactos_nome (nome)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
