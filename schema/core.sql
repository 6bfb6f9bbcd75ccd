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
