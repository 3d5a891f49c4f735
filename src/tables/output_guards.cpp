/*
 * Keeps a command's output from landing on a file the command reads, and reports writes that fail.
 * Files are compared by identity rather than by path, so a second name for the same file is
 * recognised. The ROM guards return a status to stop with, or nothing to go on; WriteOutput
 * chooses between a standard stream in place and a new file that takes the old one's name.
 */
#include "tables/output_guards.h"

#include <string_view>

#include "platform/held_interruptions.h"
#include "platform/platform_error.h"
#include "platform/printable_text.h"
#include "platform/replacing_file.h"
#include "tables/checked_output.h"
#include "tables/command_types.h"
#include "tables/message_start.h"

namespace tables {

bool IsStandardStream(const std::string& path) { return path == kStandardStream; }

std::optional<int> RefuseStreamsOntoRom(platform::FileSystem& files, std::optional<platform::FileIdentity> rom,
                                        const std::string& romPath, std::ostream& err)
{
    // Two empty optionals compare equal, so the tests below mean something only when the ROM has
    // an identity.
    if (!rom) return std::nullopt;
    // Stops without a message, which would itself be written into the ROM. This test comes first
    // because the next one writes to `err`.
    if (files.IdentityOfStandard(platform::StandardStream::Error) == rom) return kBadUsage;
    if (files.IdentityOfStandard(platform::StandardStream::Output) == rom) {
        err << About(romPath) << "standard output is the ROM itself; send it elsewhere\n";
        return kBadUsage;
    }
    return std::nullopt;
}

std::optional<int> RefuseStreamsOntoRomAt(platform::FileSystem& files, const std::string& romPath, std::ostream& err)
{
    try {
        return RefuseStreamsOntoRom(files, files.IdentityByPath(romPath), romPath, err);
    } catch (const platform::PlatformError&) {
        // Opening the ROM reports it.
        return std::nullopt;
    }
}

bool WroteOut(std::ostream& out, std::ostream& err)
{
    // A failure may show only once the buffered text goes out, so the stream is tested after the
    // flush.
    out.flush();
    if (out) return true;
    // With another kind of buffer the cast gives null, and the message goes out without a reason.
    const auto* checked = dynamic_cast<const CheckedOutputBuffer*>(out.rdbuf());
    const std::string reason = checked != nullptr ? checked->Failure() : "";
    err << About("standard output") << "cannot write" << (reason.empty() ? "" : ": " + reason) << '\n';
    return false;
}

int WriteOutput(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> bytes,
                const std::vector<InputFile>& inputs, std::ostream& out, std::ostream& err)
{
    // A view of the caller's bytes, not a copy. It carries its length, so zero bytes are written
    // like the others.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // An empty identity equals no input's, so a path with no file yet matches nothing.
    const auto inputAt = [&](const std::optional<platform::FileIdentity>& identity) -> const InputFile* {
        for (const InputFile& input : inputs) {
            if (identity == input.identity) return &input;
        }
        return nullptr;
    };
    const auto refuse = [&](const std::string& output, const InputFile& input) {
        err << About(output) << "is " << platform::PrintableText(input.name) << " itself; name another output file\n";
        return kBadUsage;
    };
    const auto stdoutFile = files.IdentityOfStandard(platform::StandardStream::Output);
    if (IsStandardStream(path)) {
        // Even "-" may reach an input, when the shell has redirected the standard output onto it.
        if (const InputFile* input = inputAt(stdoutFile)) return refuse("standard output", *input);
        out << text;
        return WroteOut(out, err) ? kDone : kFileFailure;
    }
    bool existed = false;
    try {
        const std::optional<platform::FileIdentity> existing = files.IdentityByPath(path);
        existed = existing.has_value();
        if (const InputFile* input = inputAt(existing)) return refuse(path, *input);
        // A name of the program's own standard output or error (/dev/stdout, /proc/self/fd/2,
        // or the file one is redirected onto) is written as that stream is, in place:
        // replacing the file would drop what the stream appended before, and split its links.
        if (existing && existing == stdoutFile) {
            out << text;
            return WroteOut(out, err) ? kDone : kFileFailure;
        }
        if (existing && existing == files.IdentityOfStandard(platform::StandardStream::Error)) {
            // No message follows a failure here, since the stream that would carry it is the one
            // that failed.
            err << text << std::flush;
            return err ? kDone : kFileFailure;
        }
        // From the new file's making to its rename a Ctrl+C or a hang-up waits, so that it
        // leaves no temporary file behind.
        const platform::HeldInterruptions held;
        // Declared after `held` and so destroyed before it: on an early return or an exception,
        // the file's own clean-up still runs with interruptions held.
        platform::ReplacingFile file(files, path);
        file.Write(text);
        // Both names are looked up afresh instead of trusting `existing`, and before Commit, so a
        // refusal here leaves the new content uncommitted.
        for (const std::string& output : {path, file.Target()}) {
            if (const InputFile* input = inputAt(files.IdentityByPath(output))) return refuse(path, *input);
        }
        file.Commit();
        // The file is already in place by now, so this is only a notice and the status stays
        // kDone.
        if (!file.OwnerNotKept().empty()) {
            err << About(path) << "written, but now owned by this user: " << file.OwnerNotKept() << '\n';
        }
    } catch (const platform::PlatformError& error) {
        err << About(path) << "cannot write: " << error.what()
            << (existed ? "; the file is as it was\n" : "; nothing written\n");
        return kFileFailure;
    }
    return kDone;
}

}  // namespace tables
