-- Application core: schema update records, markers of operations in progress.

CREATE TABLE IF NOT EXISTS modistru (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  data DATETIME NULL,
  versao VARCHAR(10) NOT NULL DEFAULT '',
  commando LONGTEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS versao (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  versao VARCHAR(10) NOT NULL DEFAULT '',
  dataatualizacao DATETIME NULL,
  ipatualizacao VARCHAR(15) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Markers of multi-step operations in progress, per workstation and operator.
CREATE TABLE IF NOT EXISTS processo (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  operador VARCHAR(20) NOT NULL DEFAULT '',
  processo VARCHAR(60) NOT NULL DEFAULT '',
  documento BIGINT NOT NULL DEFAULT 0,
  data DATE NULL,
  hora TIME NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Access log: one row per login.
CREATE TABLE IF NOT EXISTS acessooperadores (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  operador VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  hora TIME NULL,
  ip VARCHAR(15) NOT NULL DEFAULT '',
  usuarioBD VARCHAR(40) NOT NULL DEFAULT '',
  mac VARCHAR(20) NOT NULL DEFAULT '',
  KEY acessooperadores_operador_data (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Notices on what is new in a program version, per screen, and who has read them.
CREATE TABLE IF NOT EXISTS mensagematualizacao (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  mensagem TEXT NULL,
  versao VARCHAR(10) NOT NULL DEFAULT '',
  form VARCHAR(60) NOT NULL DEFAULT '',
  KEY mensagematualizacao_versao_form (versao, form)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS mensagematualizacaolida (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  idmensagem INT NOT NULL DEFAULT 0,
  operador VARCHAR(20) NOT NULL DEFAULT '',
  data DATE NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  KEY mensagematualizacaolida_msg (idmensagem, codigofilial, operador)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Batch keys (interpolador): a posting that writes rows into several tables stamps them all with one
-- key, and a reversal finds them by it. Each key is the counter of a row inserted here (the row is
-- deleted again at once; the counter never goes back), so two postings never share a key, whatever
-- the workstation or the day.
CREATE TABLE IF NOT EXISTS interpoladores (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
