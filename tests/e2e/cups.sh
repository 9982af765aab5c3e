# A private CUPS daemon for the checks that print: its own configuration,
# spool and log folders under $1, listening on its own socket only, nothing
# changed system-wide, with a cups-pdf queue ZuhyoroPDF as the default
# printer. cups-pdf reads only the system's configuration, which puts its
# PDFs into the printing user's ~/PDF, $CUPS_OUT: files of earlier runs may
# stand there under the same names (job numbers start at 1 with every new
# daemon), so a check counts only files written after it began. Sets
# CUPS_SERVER, CUPSD_PID, CUPS_OUT and CUPS_ACCESS_LOG (the requests the
# daemon has answered); cups_stop ends the daemon.
cups_start() {
  local W=$1
  rm -rf "$W"
  mkdir -p "$W"/{conf,spool,cache,state,logs,tmp}
  # The filters run as the print system's own user, who writes its
  # temporary files here.
  chmod 1777 "$W/tmp"
  cat >"$W/conf/cupsd.conf" <<CONF
Listen $W/cups.sock
LogLevel warn
# The job's record is written at once, for the checks to read its title.
DirtyCleanInterval 0
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat >"$W/conf/cups-files.conf" <<CONF
ServerRoot $W/conf
RequestRoot $W/spool
CacheDir $W/cache
StateDir $W/state
TempDir $W/tmp
AccessLog $W/logs/access_log
ErrorLog $W/logs/error_log
PageLog $W/logs/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
  cupsd -f -c "$W/conf/cupsd.conf" -s "$W/conf/cups-files.conf" &
  CUPSD_PID=$!
  CUPS_OUT=$(getent passwd "$(id -un)" | cut -d: -f6)/PDF
  mkdir -p "$CUPS_OUT"
  CUPS_ACCESS_LOG="$W/logs/access_log"
  export CUPS_SERVER="$W/cups.sock" CUPS_OUT CUPSD_PID CUPS_ACCESS_LOG
  for _ in $(seq 100); do lpstat -r >/dev/null 2>&1 && break; sleep 0.1; done
  lpstat -r >/dev/null 2>&1 || { echo "the private CUPS daemon did not start"; cat "$W/logs/error_log" 2>/dev/null; return 1; }
  lpadmin -p ZuhyoroPDF -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  lpadmin -d ZuhyoroPDF
}

cups_stop() {
  [ -n "${CUPSD_PID:-}" ] || return 0
  kill -CONT "$CUPSD_PID" 2>/dev/null || true
  kill "$CUPSD_PID" 2>/dev/null || true
  wait "$CUPSD_PID" 2>/dev/null || true
  CUPSD_PID=""
}
