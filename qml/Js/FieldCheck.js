.pragma library

// Checks of what a user types on the connection and login pages, before anything goes to the
// master server. Each returns an empty text when the value is fine, else the reason to show.

// A host name or an IPv4/IPv6 address: ASCII letters, digits, ".", "-", ":" and "_" only.
function host(value) {
    var s = "" + value;
    if (s === "")
        return "The host name is empty.";
    if (!/^[A-Za-z0-9._:\-]+$/.test(s))
        return "The host name may hold only letters a-z, digits, \".\", \"-\", \":\" and \"_\" (no blanks or quotes).";
    return "";
}

// A TCP port: a whole number from 1 to 65535.
function port(value) {
    var s = "" + value;
    if (s === "")
        return "The port is empty.";
    if (!/^[0-9]+$/.test(s))
        return "The port must be a number.";
    var n = parseInt(s, 10);
    if (n < 1 || n > 65535)
        return "The port must lie between 1 and 65535.";
    return "";
}

// A database or login user name: printable ASCII without blanks or quotes.
function userName(value) {
    var s = "" + value;
    if (s === "")
        return "The user name is empty.";
    if (!/^[\x21-\x7e]+$/.test(s))
        return "The user name may not hold blanks or letters outside a-z.";
    if (/['"`\\]/.test(s))
        return "The user name may not hold quotes or backslashes.";
    return "";
}
